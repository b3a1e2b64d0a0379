/*
 * Builds a row of controls for the sky's date, time and place, turns what the user does into
 * signals, and shows a given sky's state back in the same controls. State comes in through
 * showState, which holds showing_ true while it sets the controls, so the checkbox and the date
 * field don't report its changes as the user's. The chosen time and place are kept nowhere here
 * but in the controls themselves.
 */
#include "app/tonight_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "sky/prefectural_capitals.h"
#include "sky/wall_clock.h"

namespace lumivex::app {
namespace {

constexpr int kSpacingPx = 4;

QToolButton* smallButton(const QString& text, QWidget* parent)
{
    // Tool buttons size to their text; the row must fit in the strip.
    auto* button = new QToolButton(parent);
    button->setText(text);
    // Steps are for the chart: the arrow keys stay with it.
    button->setFocusPolicy(Qt::NoFocus);
    // Holding a step button down repeats its clicked signal, so stepAsked is emitted again and
    // again.
    button->setAutoRepeat(true);
    return button;
}

}  // namespace

TonightControls::TonightControls(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacingPx);

    toggle_ = new QCheckBox(QStringLiteral("今夜の空"), this);
    // The window reads the field's date and clock time in the place's zone.
    dateTime_ = new DateTimeField(this);
    zone_ = new QLabel(this);
    zone_->setObjectName(QStringLiteral("tonightZone"));
    minusHour_ = smallButton(QStringLiteral("−1時間"), this);
    plusHour_ = smallButton(QStringLiteral("+1時間"), this);
    minusDay_ = smallButton(QStringLiteral("−1日"), this);
    plusDay_ = smallButton(QStringLiteral("+1日"), this);
    now_ = smallButton(QStringLiteral("現在"), this);
    // Repeating would only ask for the present moment over and over while the button is held.
    now_->setAutoRepeat(false);
    place_ = new QComboBox(this);
    for (const sky::PrefecturalCapital& capital : sky::prefecturalCapitals())
        place_->addItem(QString::fromUtf8(capital.japaneseName.data(),
                                          static_cast<qsizetype>(capital.japaneseName.size())));

    for (QWidget* control : std::initializer_list<QWidget*>{toggle_, dateTime_, zone_, minusHour_, plusHour_,
                                                            minusDay_, plusDay_, now_, place_})
        row->addWidget(control, 0, Qt::AlignVCenter);

    // toggled also fires on setChecked, which showState calls; unguarded, showing a state would
    // ask for it again.
    connect(toggle_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            emit toggled(on);
    });
    // Only a finished edit moves the sky, not every keystroke in the field.
    connect(dateTime_, &QDateTimeEdit::editingFinished, this, [this] {
        if (!showing_)
            emit dateTimeChosen(dateTime_->date(), dateTime_->time());
    });
    connect(dateTime_, &DateTimeField::refused, this, &TonightControls::dateTimeRefused);
    const struct {
        QToolButton* button;
        session::SkyStep step;
    } steps[] = {{minusHour_, session::SkyStep::MinusHour},
                 {plusHour_, session::SkyStep::PlusHour},
                 {minusDay_, session::SkyStep::MinusDay},
                 {plusDay_, session::SkyStep::PlusDay}};
    for (const auto& s : steps)
        connect(s.button, &QToolButton::clicked, this, [this, step = s.step] { emit stepAsked(step); });
    connect(now_, &QToolButton::clicked, this, [this] { emit nowAsked(); });
    // activated fires for the user's choice alone, not for setCurrentIndex, so this needs no
    // showing_ check. The text is sent because the indexes shift once showState inserts an entry
    // at 0.
    connect(place_, &QComboBox::activated, this,
            [this](int index) { emit placeChosen(place_->itemText(index)); });
}

QToolButton* TonightControls::stepButton(session::SkyStep step) const
{
    switch (step) {
    case session::SkyStep::MinusHour: return minusHour_;
    case session::SkyStep::PlusHour: return plusHour_;
    case session::SkyStep::MinusDay: return minusDay_;
    case session::SkyStep::PlusDay: return plusDay_;
    default: return nullptr;
    }
}

void TonightControls::showState(const session::TonightSky& sky)
{
    showing_ = true;
    toggle_->setChecked(sky.isOn());
    const QDateTime local = sky.localDateTime();
    // The place's clock reading is relabelled as UTC, not converted: 02:30 in the place stays
    // 02:30 in the field. UTC has no skipped or repeated hours, so any local time can be shown as
    // it is.
    dateTime_->setDateTime(QDateTime(local.date(), local.time(), Qt::UTC));
    zone_->setText(sky::zoneText(local));
    zone_->setToolTip(QStringLiteral("%1（%2）").arg(QString::fromUtf8(sky.zone().id()), sky.placeText()));
    const int capital = place_->findText(sky.place().name);
    if (capital >= 0) {
        place_->setCurrentIndex(capital);
    } else {
        // Added when a place outside the list is first shown, and kept after that; the check on
        // entry 0 prevents duplicates.
        if (place_->itemText(0) != kSettingsPlaceText)
            place_->insertItem(0, kSettingsPlaceText);
        place_->setCurrentIndex(0);
    }
    showing_ = false;
}

void TonightControls::showTimeNote(const QString& note)
{
    dateTime_->setToolTip(note);
}

}  // namespace lumivex::app
