// The window's telescope parts: the reticle on both charts, the target the
// panel shows and the charts' context menu. Kept apart from
// star_map_base.cpp, which builds the window.
#include <QMenu>
#include <QTimer>
#include <cmath>

#include "app/scene_canvas.h"
#include "app/star_map_base.h"
#include "app/telescope_controls.h"
#include "app/telescope_reticle.h"
#include "charts/chart_sky_point.h"
#include "charts/detail_window.h"
#include "charts/overview_projection.h"
#include "charts/true_shape_window.h"
#include "sky/body_direction.h"
#include "telescope/goto_command.h"

namespace lumivex::app {
namespace {

// At most five reticle moves a second while the mount slews.
constexpr int kReticleIntervalMs = 200;

// The detail chart's canvas point of a direction, in either projection.
std::optional<QPointF> detailCanvasPoint(const charts::DetailWindow& window, const sky::EquatorialJ2000& at)
{
    // A direction can project to a point beyond the canvas, and that counts as no point at all.
    // The left and top edges belong to the canvas, the right and bottom ones do not: x = 0 is
    // kept, x = widthPx is dropped.
    const std::optional<charts::DetailPoint> point = charts::detailChartPoint(window, at.raDeg, at.decDeg);
    if (!point || point->x < 0.0 || point->y < 0.0 || point->x >= charts::kDetailCanvas.widthPx ||
        point->y >= charts::kDetailCanvas.heightPx)
        return std::nullopt;
    return QPointF(point->x, point->y);
}

}  // namespace

// Only the overview's reticle is made here, since its canvas stays for the window's life; the
// detail chart's is made by updateTelescopeReticles when there is a canvas to hold it.
// telescopeControls must be set before the timer first fires, because the update uses it
// unchecked.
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
    // Both tests are needed: the session says which chart is meant, while the QPointer turns null
    // as soon as the canvas widget is destroyed.
    const bool detailShown = session_.shown().kind == session::ShownChart::Kind::Detail && canvasSeiza;
    // Stays empty when the pointing is unknown, when the detail chart lies on top, or when the
    // declination is south of what the overview draws.
    std::optional<QPointF> overviewPoint;
    if (pointing && !detailShown && pointing->decDeg >= charts::overview::southLimitDeg) {
        const charts::CanvasPoint point = charts::projectOverview(pointing->raDeg, pointing->decDeg);
        // The reticle is a child of the viewport, so it needs viewport pixels. Mapping on each
        // tick keeps it in place after the window, and with it the chart's scale, has changed.
        overviewPoint = QPointF(canvas->mapFromScene(QPointF(point.x, point.y)));
    }
    overviewReticle_->showAt(overviewPoint);
    if (!canvasSeiza)
        return;
    // Each newly opened detail chart brings a new canvas. The old reticle dies with its viewport
    // and leaves the QPointer null; comparing parents also catches an old canvas that has been
    // replaced but not yet deleted.
    if (!detailReticle_ || detailReticle_->parentWidget() != canvasSeiza->viewport()) {
        detailReticle_ = new TelescopeReticle(canvasSeiza->viewport(), [this] { showTelescopePointing(); });
        detailReticle_->setObjectName(QStringLiteral("detailReticle"));
    }
    std::optional<QPointF> detailPoint;
    if (pointing && detailShown) {
        if (const std::optional<QPointF> point = detailCanvasPoint(session_.shown().detailWindow, *pointing))
            detailPoint = QPointF(canvasSeiza->mapFromScene(*point));
    }
    detailReticle_->showAt(detailPoint);
}

// Writes only when both forms of the position are known, otherwise the panel keeps its text. The
// five values go into one arg call, which fills the places in a single pass, so a percent sign
// within the status line is not taken for a place marker.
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

void StarMapBase::aimTelescopeAt(data::NameEntry entry)
{
    if (!telescopeControls)
        return;
    // An entry without a position leaves the earlier target in force.
    const std::optional<session::SearchTarget> target = session_.targetOf(entry);
    if (!target)
        return;
    const sky::EquatorialJ2000 shownAt{target->at.raDeg, target->at.decDeg};
    // For a body the row is the index into kSolarSystemBodies. A negative row becomes a huge
    // unsigned number, so the single upper bound check below rejects it too, and such an entry is
    // treated as a fixed target.
    const auto body = static_cast<std::size_t>(entry.row);
    if (entry.kind != data::NameKind::Body || body >= sky::kSolarSystemBodies.size()) {
        telescopeControls->setTarget(session_.displayText(entry), shownAt);
        return;
    }
    // The charts may show another night; the mount goes where the body is now.
    telescopeControls->setMovingTarget(
        session_.displayText(entry), shownAt,
        [this, which = sky::kSolarSystemBodies[body]](const sky::SkyMoment& moment) {
            // The place is read when the function is called, not when the target is set, so a
            // place changed in between is used.
            return sky::bodyDirectionFrom(which, moment, session_.tonightSky().place());
        });
}

void StarMapBase::addTelescopeEntriesAt(QMenu& menu, const QPoint& windowPos)
{
    if (!telescopeControls)
        return;
    // The chart under the press: the detail chart lies over the overview while it is shown.
    const auto pointOn = [&](SceneCanvas* chart) -> std::optional<QPointF> {
        // Takes the press from window coordinates to the viewport's, then to the chart's own
        // units. With the viewport's corner at (200, 50) in the window, a press at (500, 300) is
        // (300, 250) in the viewport, and mapToScene then undoes the scaling.
        if (!chart || !chart->isVisible())
            return std::nullopt;
        const QPoint viewportPos = chart->viewport()->mapFrom(this, windowPos);
        if (!chart->viewport()->rect().contains(viewportPos))
            return std::nullopt;
        return chart->mapToScene(viewportPos);
    };
    std::optional<charts::SkyPoint> at;
    // A press outside the detail canvas does not fall through to the overview beneath: the
    // position stays empty and the menu gets no entry.
    if (session_.shown().kind == session::ShownChart::Kind::Detail) {
        if (const std::optional<QPointF> scenePoint = pointOn(canvasSeiza))
            at = charts::detailChartSkyPoint(session_.shown().detailWindow, scenePoint->x(), scenePoint->y());
    } else if (const std::optional<QPointF> scenePoint = pointOn(canvas)) {
        at = charts::overviewSkyPoint(scenePoint->x(), scenePoint->y());
    }
    if (!at)
        return;
    const sky::EquatorialJ2000 target{at->raDeg, at->decDeg};
    QAction* goTo = menu.addAction(QStringLiteral("望遠鏡を向ける"));
    goTo->setObjectName(QStringLiteral("telescopeGoToPoint"));
    goTo->setEnabled(telescopeControls->link().isReady());
    // The target is captured by value because the action fires after this function may have
    // returned. It becomes the current target first, so goToTarget runs its usual checks and
    // questions on it; if the user declines there, it remains the target.
    connect(goTo, &QAction::triggered, this, [this, target] {
        telescopeControls->setTarget(
            QStringLiteral("赤経 %1 赤緯 %2")
                .arg(telescope::raText(target.raDeg), telescope::decText(target.decDeg)),
            target);
        telescopeControls->goToTarget();
    });
}

}  // namespace lumivex::app
