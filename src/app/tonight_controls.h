#pragma once

#include <QDateTime>
#include <QWidget>

#include "app/date_time_field.h"
#include "session/tonight_sky.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

namespace lumivex::app {

// The tool row's controls for tonight's sky: 「今夜の空」, the local date
// and time, the steps, 「現在」 and the place. They only report what the
// user asked for; the window changes the sky and shows it back.
// The place list's entry for a place conf.txt gives by its coordinates.
inline const QString kSettingsPlaceText = QStringLiteral("設定の場所");

class TonightControls final : public QWidget {
    Q_OBJECT
public:
    explicit TonightControls(QWidget* parent);

    // Shows the sky's state without reporting it back: the time and its
    // zone (「JST UTC+9」), the place.
    void showState(const session::TonightSky& sky);
    // A word on the time just chosen (which of a repeated hour), or nothing.
    void showTimeNote(const QString& note);

    QCheckBox* toggle() const { return toggle_; }
    DateTimeField* dateTime() const { return dateTime_; }
    QLabel* zone() const { return zone_; }
    QComboBox* place() const { return place_; }
    QToolButton* stepButton(session::SkyStep step) const;
    QToolButton* nowButton() const { return now_; }

signals:
    void toggled(bool on);
    // The date and clock time as shown, to be read in the place's zone.
    void dateTimeChosen(const QDate& date, const QTime& time);
    // Text typed into the date-time field that is no date-time, and why.
    void dateTimeRefused(const QString& problem);
    void stepAsked(session::SkyStep step);
    void nowAsked();
    // A prefectural capital's name, or kSettingsPlaceText for conf.txt's place.
    void placeChosen(const QString& name);

private:
    QCheckBox* toggle_ = nullptr;
    DateTimeField* dateTime_ = nullptr;
    QLabel* zone_ = nullptr;
    QToolButton* minusHour_ = nullptr;
    QToolButton* plusHour_ = nullptr;
    QToolButton* minusDay_ = nullptr;
    QToolButton* plusDay_ = nullptr;
    QToolButton* now_ = nullptr;
    QComboBox* place_ = nullptr;
    bool showing_ = false;
};

}  // namespace lumivex::app
