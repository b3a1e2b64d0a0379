// The window's telescope parts: the reticle on both charts and the detail
// chart's context menu. Kept apart from star_map_base.cpp, which builds the window.
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <cmath>

#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "app/telescope_controls.h"
#include "app/telescope_reticle.h"
#include "charts/detail_navigation.h"
#include "charts/detail_window.h"
#include "charts/overview_projection.h"
#include "telescope/goto_command.h"

namespace lumivex::app {
namespace {

// At most five reticle moves a second while the mount slews.
constexpr int kReticleIntervalMs = 200;

// The detail chart's canvas point of a direction, trying the RA one turn
// either way so a window across 0h finds it.
std::optional<QPointF> detailCanvasPoint(const charts::DetailWindow& window, const sky::EquatorialJ2000& at)
{
    for (const double turnDeg : {0.0, 360.0, -360.0}) {
        const charts::DetailPoint point = charts::detailProjection(window, at.raDeg + turnDeg, at.decDeg);
        if (point.x >= 0.0 && point.y >= 0.0 && point.x < charts::kDetailCanvas.widthPx &&
            point.y < charts::kDetailCanvas.heightPx)
            return QPointF(point.x, point.y);
    }
    return std::nullopt;
}

}  // namespace

void StarMapBase::startTelescopeReticles()
{
    overviewReticle_ = new TelescopeReticle(canvas->viewport(), [this] { showTelescopePointing(); });
    overviewReticle_->setObjectName(QStringLiteral("overviewReticle"));
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("reticleTimer"));
    timer->start(kReticleIntervalMs);
    connect(timer, &QTimer::timeout, this, &StarMapBase::updateTelescopeReticles);
}

void StarMapBase::updateTelescopeReticles()
{
    const std::optional<sky::EquatorialJ2000> pointing = telescopeControls->link().pointingJ2000();
    const bool detailShown = session_.shown().kind == session::ShownChart::Kind::Detail && canvasSeiza;
    std::optional<QPointF> overviewPoint;
    if (pointing && !detailShown && pointing->decDeg >= charts::overview::southLimitDeg) {
        const charts::CanvasPoint point = charts::projectOverview(pointing->raDeg, pointing->decDeg);
        overviewPoint = QPointF(canvas->mapFromScene(QPointF(point.x, point.y)));
    }
    overviewReticle_->showAt(overviewPoint);
    if (!canvasSeiza)
        return;
    if (!detailReticle_ || detailReticle_->parentWidget() != canvasSeiza->viewport()) {
        detailReticle_ = new TelescopeReticle(canvasSeiza->viewport(), [this] { showTelescopePointing(); });
        detailReticle_->setObjectName(QStringLiteral("detailReticle"));
        canvasSeiza->installEventFilter(this);
    }
    std::optional<QPointF> detailPoint;
    if (pointing && detailShown) {
        if (const std::optional<QPointF> point = detailCanvasPoint(session_.shown().detailWindow, *pointing))
            detailPoint = QPointF(canvasSeiza->mapFromScene(*point));
    }
    detailReticle_->showAt(detailPoint);
}

void StarMapBase::showTelescopePointing()
{
    const std::optional<sky::EquatorialJ2000> j2000 = telescopeControls->link().pointingJ2000();
    const std::optional<sky::ApparentOfDate> ofDate = telescopeControls->link().pointingOfDate();
    if (!j2000 || !ofDate)
        return;
    writePanelText(QStringLiteral("望遠鏡の向き\n\nJ2000\t赤経 %1\t赤緯 %2\n視位置\t赤経 %3\t赤緯 %4\n\n%5")
                       .arg(telescope::raText(j2000->raDeg), telescope::decText(j2000->decDeg),
                            telescope::raText(ofDate->raDeg), telescope::decText(ofDate->decDeg),
                            telescope::statusLine(telescopeControls->link().status())));
}

bool StarMapBase::eventFilter(QObject* watched, QEvent* event)
{
    // The detail chart's context menu: the telescope to the point pressed.
    if (telescopeControls && canvasSeiza && watched == canvasSeiza && event->type() == QEvent::ContextMenu &&
        session_.shown().kind == session::ShownChart::Kind::Detail) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const QPointF scenePoint =
            canvasSeiza->mapToScene(canvasSeiza->viewport()->mapFrom(canvasSeiza, menuEvent->pos()));
        const charts::SkyPoint at =
            charts::detailSkyPoint(session_.shown().detailWindow, scenePoint.x(), scenePoint.y());
        const sky::EquatorialJ2000 target{std::fmod(at.raDeg + 360.0, 360.0), at.decDeg};
        QMenu menu;
        QAction* goTo = menu.addAction(QStringLiteral("望遠鏡を向ける"));
        goTo->setEnabled(telescopeControls->link().isReady());
        QAction* chosen = menu.exec(menuEvent->globalPos());
        if (chosen == goTo) {
            telescopeControls->setTarget(
                QStringLiteral("赤経 %1 赤緯 %2")
                    .arg(telescope::raText(target.raDeg), telescope::decText(target.decDeg)),
                target);
            telescopeControls->goToTarget();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumivex::app
