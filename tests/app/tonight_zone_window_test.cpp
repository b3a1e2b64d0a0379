#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <ctime>

#include "app/tonight_controls.h"
#include "app/window_in_folder.h"

namespace lumivex::app {
namespace {

// The process's own zone for one test, as TZ=... on the command line sets it.
class ProcessZone {
public:
    explicit ProcessZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ProcessZone()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ProcessZone(const ProcessZone&) = delete;
    ProcessZone& operator=(const ProcessZone&) = delete;

private:
    bool had_;
    QByteArray old_;
};

class TonightZoneWindow : public testing::WindowInFolder {
protected:
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv", testing::kSmallCatalogue);
    }

    void open(data::SettingsValues settings)
    {
        settings.sky = QStringLiteral("now");
        openWindow(settings);
        controls = named<TonightControls>("tonightControls");
        ASSERT_NE(controls, nullptr);
    }

    void choosePlace(const QString& name)
    {
        const int index = controls->place()->findText(name);
        ASSERT_GE(index, 0);
        controls->place()->setCurrentIndex(index);
        emit controls->place()->activated(index);
    }

    void typeOverTheField(const QString& text)
    {
        DateTimeField* field = controls->dateTime();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    const session::TonightSky& tonight() const { return window->session().tonightSky(); }

    TonightControls* controls = nullptr;
};

// On a machine whose clock is UTC, 札幌 still keeps Japan's time: the field
// shows Tokyo's clock (UTC+9), the zone is named beside it, and the sky is
// drawn for that Japanese time.
TEST_F(TonightZoneWindow, CapitalKeepsJapansTimeOnAUtcMachine)
{
    const ProcessZone utc("UTC");
    open({});
    choosePlace(QStringLiteral("札幌"));
    ASSERT_EQ(tonight().place().name, QStringLiteral("札幌"));

    QTest::mouseClick(controls->nowButton(), Qt::LeftButton);
    const QDateTime tokyoNow = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Tokyo"));
    const QDateTime shown(controls->dateTime()->date(), controls->dateTime()->time(),
                          QTimeZone("Asia/Tokyo"));
    EXPECT_LE(std::abs(shown.secsTo(tokyoNow)), 120) << shown.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(controls->zone()->text(), QStringLiteral("JST UTC+9"));

    typeOverTheField(QStringLiteral("2026-12-16 21:00"));
    // 21:00 in Japan is 12:00 UTC.
    EXPECT_EQ(tonight().localDateTime().toUTC(),
              QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc()));
    EXPECT_EQ(tonight().bodyPanel(0).section(QLatin1Char('\n'), 1, 1),
              QStringLiteral("2026-12-16 21:00 JST UTC+9  札幌"));
}

// A place given by coordinates keeps conf.txt's zone, named beside the time.
TEST_F(TonightZoneWindow, CoordinatesKeepTheSettingsZone)
{
    data::SettingsValues settings;
    settings.latitude = QStringLiteral("40.71");
    settings.longitude = QStringLiteral("-74.01");
    settings.timezone = QStringLiteral("America/New_York");
    open(settings);
    typeOverTheField(QStringLiteral("2026-07-01 22:00"));
    EXPECT_EQ(tonight().localDateTime().toUTC(), QDateTime(QDate(2026, 7, 2), QTime(2, 0), QTimeZone::utc()));
    EXPECT_EQ(controls->zone()->text(), QStringLiteral("EDT UTC-4"));
}

// Typing or pasting a whole date-time over the selected field sets every
// part of it, the year too.
TEST_F(TonightZoneWindow, WholeDateTypedOrPastedOverTheFieldSetsTheYear)
{
    data::SettingsValues settings;
    settings.place = QStringLiteral("東京");
    open(settings);
    typeOverTheField(QStringLiteral("2026-12-16 21:00"));
    ASSERT_EQ(tonight().localDateTime().date(), QDate(2026, 12, 16));

    typeOverTheField(QStringLiteral("2030-01-05 20:00"));
    EXPECT_EQ(tonight().localDateTime().date(), QDate(2030, 1, 5));
    EXPECT_EQ(tonight().localDateTime().time(), QTime(20, 0));
    EXPECT_EQ(controls->dateTime()->date(), QDate(2030, 1, 5));

    QApplication::clipboard()->setText(QStringLiteral("2031-02-06 19:30"));
    DateTimeField* field = controls->dateTime();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(tonight().localDateTime().date(), QDate(2031, 2, 6));
    EXPECT_EQ(tonight().localDateTime().time(), QTime(19, 30));

    // A year the ephemerides do not reach is refused; the time stays.
    typeOverTheField(QStringLiteral("3100-01-01 00:00"));
    EXPECT_EQ(tonight().localDateTime().date(), QDate(2031, 2, 6));
    EXPECT_EQ(controls->dateTime()->date(), QDate(2031, 2, 6));
}

// Ctrl+P and Ctrl+S put on paper what is shown: tonight's sky while it is
// on, named in the title with its moment and place; the plain chart when off.
TEST_F(TonightZoneWindow, PaperCarriesTonightsSkyWhileItIsOn)
{
    data::SettingsValues settings;
    settings.place = QStringLiteral("札幌");
    open(settings);
    typeOverTheField(QStringLiteral("2026-12-16 21:00"));
    ExportedChart paper = window->chartForPaper();
    ASSERT_TRUE(paper.tonight.has_value());
    EXPECT_EQ(paper.tonight->bodies.size(), 9u);
    EXPECT_FALSE(paper.tonight->horizon.empty());
    EXPECT_EQ(QString::fromStdString(paper.tonightTitle),
              QStringLiteral("今夜の空 2026-12-16 21:00 JST UTC+9  札幌"));

    QTest::mouseClick(controls->toggle(), Qt::LeftButton);
    paper = window->chartForPaper();
    EXPECT_FALSE(paper.tonight.has_value());
    EXPECT_TRUE(paper.tonightTitle.empty());
}

}  // namespace
}  // namespace lumivex::app
