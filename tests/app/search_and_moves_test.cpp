/*
 * Drives the window as a user would: names are typed or pasted into the search field, and the
 * detail chart is dragged, zoomed with the wheel and moved with keys. The fixture fills a folder
 * and then opens a fresh window for each test. Input goes in as Qt events; results are read back
 * from the session's detail window, the panel text, the search message and the canvases.
 * canvasSeiza is there only while a detail chart is open, so the helpers that use it need a press
 * or a search first. Expected moves follow from the unzoomed chart's scale of 15 pixels per degree
 * of RA and 18 per degree of Dec.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QGridLayout>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "app/detail_chart_moves.h"
#include "app/scene_canvas.h"
#include "app/search_box.h"
#include "app/star_map_base.h"
#include "app/tonight_controls.h"
#include "app/tool_row.h"
#include "app/window_in_folder.h"
#include "charts/detail_navigation.h"
#include "support/qt_printers.h"

namespace lumivex::app {
namespace {

// The window over a few stars round Orion and M42's picture.
class SearchWindow : public testing::WindowInFolder {
protected:
    // The base SetUp comes first because it prepares the folder written to here, and openWindow()
    // comes last so that the catalogue and pictures are in place when the window starts. M45 gets
    // a picture too, for the test that replaces one find by another. A failed save is fatal, so no
    // test body runs without its pictures.
    void SetUp() override
    {
        WindowInFolder::SetUp();
        writeFile("Hip.csv", testing::kSmallCatalogue);
        QDir(folder.path()).mkdir("MessierImage");
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(folder.path() + "/MessierImage/M042_icon.jpg", "JPG"));
        ASSERT_TRUE(picture.save(folder.path() + "/MessierImage/M045_icon.jpg", "JPG"));
        openWindow();
    }

    // Looks the box up again on each call, so no pointer is kept from one window to the next.
    QLineEdit* field() const { return named<app::SearchBox>("searchBox")->field(); }
    QString message() const { return named<app::SearchBox>("searchBox")->message()->text(); }

    // Japanese text arrives from the input method as committed text; the
    // test's key clicks cover plain ASCII only.
    void type(const QString& text)
    {
        // sendEvent delivers the event before it returns, so the field already holds the text when
        // type() ends, and the event can live on the stack.
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(field(), &committed);
    }

    void typeAndEnter(const QString& text)
    {
        field()->setFocus();
        // Committed text goes in at the cursor, so without this a second search would be joined to
        // whatever the field still held.
        field()->clear();
        type(text);
        QTest::keyClick(field(), Qt::Key_Return);
    }

    // Gives a reference into the session, not a snapshot: a test that compares before and after
    // must copy it.
    const charts::DetailWindow& shownWindow() const { return window->session().shown().detailWindow; }

    // A point of the detail canvas in its viewport's pixels.
    QPoint viewportPoint(double x, double y) const
    {
        // The result is in whole pixels, so tests with tight tolerances pass whole scene
        // coordinates.
        return named<app::SceneCanvas>("canvasSeiza")->mapFromScene(QPointF(x, y));
    }

    // Sends press, moves and release to the viewport, the widget that receives a graphics view's
    // mouse events. The path has one stop halfway: from 600,300 to 690,336 it goes by way of
    // 645,318.
    void dragOnDetail(QPoint from, QPoint to)
    {
        QWidget* viewport = named<app::SceneCanvas>("canvasSeiza")->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        // Two steps with the button held, as a pointer moves.
        for (const QPoint& at : {from + (to - from) / 2, to}) {
            // A move names no button as its cause but the left one as held, which is how Qt
            // describes a pointer moving during a press. Without the held button it would look
            // like plain hovering.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    }
};

TEST_F(SearchWindow, TypingHiraganaListsOrionAndEnterOpensItsChart)
{
    field()->setFocus();
    type(QStringLiteral("おりおん"));
    // completionModel() holds just the rows that match the typed text, so row 0 is the first
    // suggestion and not the first name known.
    const QAbstractItemModel* listed = named<app::SearchBox>("searchBox")->completer()->completionModel();
    ASSERT_GT(listed->rowCount(), 0);
    EXPECT_EQ(listed->index(0, 0).data().toString(), QStringLiteral("オリオン座 Orion"));

    // Return goes to the field and not to the popup, so this is the path of a user who types a
    // name and picks nothing from the list.
    QTest::keyClick(field(), Qt::Key_Return);
    ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    EXPECT_EQ(panelText(), QStringLiteral("Orion\nオリオン\n\n"));
    EXPECT_EQ(shownWindow().radPos, 50.0);
    EXPECT_EQ(shownWindow().decuPos, 23.0);
    EXPECT_TRUE(message().isEmpty());
}

TEST_F(SearchWindow, TakingOrionFromTheListOpensItsChartOnce)
{
    QSignalSpy chosen(named<app::SearchBox>("searchBox"), &SearchBox::chosen);
    field()->setFocus();
    QTest::keyClicks(field(), QStringLiteral("ori"));
    QAbstractItemView* popup = named<app::SearchBox>("searchBox")->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    // The popup takes its own keys: Down moves to the first suggestion and Return takes it.
    // Sending them to the field would test the other path.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    EXPECT_EQ(shownWindow().raPos, 80.0);
    EXPECT_EQ(panelText(), QStringLiteral("Orion\nオリオン\n\n"));
    // A described constellation would be asked for twice otherwise.
    QApplication::processEvents();
    // Pending events have run by now, so a second signal that was only queued would be counted as
    // well.
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(SearchWindow, EnterOnASouthernConstellationOpensItsChart)
{
    typeAndEnter(QStringLiteral("はえ座"));
    ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    // 187.5 degrees is 12h 30m. The typed name carries 座, while the panel gives the name without
    // it.
    EXPECT_EQ(shownWindow().raPos, 187.5);
    EXPECT_EQ(shownWindow().decPos, -70.0);
    EXPECT_EQ(panelText(), QStringLiteral("Musca\nはえ\n\n"));
}

TEST_F(SearchWindow, ADeepSkyObjectOpensAChartCentredOnItWithItsPanel)
{
    // Small letter and space on purpose: the lookup must still match M42.
    typeAndEnter(QStringLiteral("m 42"));
    ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    // The chart is centred on the object and not on its constellation, whose own window sits at RA
    // 80, Dec 3. 83.8 / 15 is 5.587 hours, the 05h 35m in the panel below.
    EXPECT_DOUBLE_EQ(shownWindow().raPos, 83.8);
    EXPECT_DOUBLE_EQ(shownWindow().decPos, -5.9);
    ASSERT_TRUE(window->session().shown().ringed.has_value());
    EXPECT_EQ(panelText(),
              QStringLiteral("出典：国立天文台\n\nM42\nオリオン座\n散光星雲\n等級4.0\n(オリオン大星雲)\n"
                             "赤経 05h 35m\n赤緯 -05°23′"));
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 1);
}

TEST_F(SearchWindow, NotFoundSaysSoAndChangesNothingElse)
{
    // Opens a chart first, so that there is a panel and a window for the failed search to leave
    // alone.
    pressConstellation("Orion");
    const QString panel = panelText();
    // Copied, because shownWindow() gives a reference: holding that could end in comparing the
    // window with itself.
    const charts::DetailWindow before = shownWindow();
    typeAndEnter(QStringLiteral("xyzzy"));
    EXPECT_EQ(message(), QStringLiteral("見つかりません：xyzzy"));
    EXPECT_EQ(panelText(), panel);
    EXPECT_EQ(shownWindow().raPos, before.raPos);
    EXPECT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);

    // A search that succeeds must also take away the message the failed one left.
    typeAndEnter(QStringLiteral("ベガ"));
    EXPECT_TRUE(message().isEmpty());
}

// Each search replaces the whole panel: no picture or facts of an earlier find stay.
TEST_F(SearchWindow, ANewSearchReplacesThePanel)
{
    typeAndEnter(QStringLiteral("M45"));
    ASSERT_TRUE(panelText().contains(QStringLiteral("プレアデス星団")));
    // Shows that a picture was really drawn, without which the count of 0 after the next search
    // would prove nothing.
    ASSERT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 1);

    typeAndEnter(QStringLiteral("シリウス"));
    EXPECT_TRUE(message().isEmpty());
    EXPECT_TRUE(panelText().startsWith(QStringLiteral("シリウス Sirius\n"))) << panelText().toStdString();
    EXPECT_FALSE(panelText().contains(QStringLiteral("M45")));
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 0);
    // Sirius at RA 101.29, Dec -16.72 (the star table's position).
    EXPECT_NEAR(shownWindow().raPos, 101.29, 0.01);

    // A group of stars has a panel of its own: its name, then the names of its stars, and no
    // picture.
    typeAndEnter(QStringLiteral("夏の大三角"));
    EXPECT_TRUE(panelText().startsWith(QStringLiteral("夏の大三角\nベガ、デネブ、アルタイル")));
    EXPECT_EQ(named<app::SceneCanvas>("canvasM")->itemCount(), 0);
}

// A planet is where tonight's sky puts it, so finding one turns the sky on
// and the chart opens round the planet's marker.
TEST_F(SearchWindow, FindingAPlanetTurnsTonightsSkyOnAndCentresOnIt)
{
    // The sky must start off, or the check that the search turned it on would pass by itself.
    ASSERT_FALSE(window->session().tonightSky().isOn());
    typeAndEnter(QStringLiteral("もくせい"));
    EXPECT_TRUE(message().isEmpty());
    EXPECT_TRUE(window->session().tonightSky().isOn());
    ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    // Jupiter moves against the stars, so the expected place is read from the window's own sky and
    // not written here as a number.
    const std::optional<charts::SkyDirection> jupiter =
        window->session().tonightSky().bodyDirection(5);  // Jupiter, in kSolarSystemBodies order
    ASSERT_TRUE(jupiter);
    EXPECT_NEAR(shownWindow().raPos, jupiter->raDeg, 1e-9);
    EXPECT_TRUE(panelText().startsWith(QStringLiteral("木星\n"))) << panelText().toStdString();
    ASSERT_TRUE(window->session().shown().ringed.has_value());
    EXPECT_NEAR(window->session().shown().ringed->decDeg, jupiter->decDeg, 1e-9);
    // The search turned the sky on, not a click, so the check box has to follow the session's
    // state.
    EXPECT_TRUE(named<app::TonightControls>("tonightControls")->toggle()->isChecked());
}

// A paste far longer than any name is cut at the field; the lookup then
// has a name's worth to fold.
TEST_F(SearchWindow, ALongPasteIsCutToANamesLength)
{
    field()->setFocus();
    // The clipboard is shared by the whole process, so each paste test sets its own text just
    // before pasting.
    QApplication::clipboard()->setText(QString(100000, QChar(u'オ')));
    QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field()->text().size(), data::kLongestQuery);
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(message().startsWith(QStringLiteral("見つかりません：オオオ")));
    // The words before the name take 8 characters, which leaves at most 32 for the echoed query.
    EXPECT_LE(message().size(), 40);
}

// What the field shows as "ORI" is found as ORI, zero-width space and line break included.
TEST_F(SearchWindow, APastedNameWithInvisibleCharactersIsFound)
{
    field()->setFocus();
    field()->clear();
    QApplication::clipboard()->setText(QStringLiteral("ORI\u200B\n"));
    QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(message().isEmpty()) << message().toStdString();
    ASSERT_NE(named<app::SceneCanvas>("canvasSeiza"), nullptr);
    // RA 80 is the centre of Orion's own window, so the right chart opened and not just any.
    EXPECT_EQ(shownWindow().raPos, 80.0);
}

TEST_F(SearchWindow, CtrlFAndSlashFocusTheFieldAndEscLeavesIt)
{
    // Puts the focus elsewhere first, so that Ctrl+F has something to change.
    named<app::SceneCanvas>("canvas")->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(field()->hasFocus());
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_FALSE(field()->hasFocus());
    // Goes to whichever widget has the focus after Esc, as a real key press would. The slash is a
    // shortcut only while the field is not being typed in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Slash);
    EXPECT_TRUE(field()->hasFocus());
    // Typed into the field, a slash is text.
    QTest::keyClicks(field(), QStringLiteral("a/b"));
    EXPECT_EQ(field()->text(), QStringLiteral("a/b"));
}

TEST_F(SearchWindow, ADragOnEmptySkyMovesTheWindowByTheDrag)
{
    pressConstellation("Orion");
    // Betelgeuse's dot is a run item; M42's hit box shows where the sky went.
    const std::size_t m42 = *rowOf(window->session().inputs().NGCTbl, "M42");
    // The hit boxes share their row numbers with NGCTbl, so the row found by name indexes both.
    // The box is copied to keep its place from before the drag.
    const charts::PixelBox before = *window->ngcNo()[m42];
    // RA 70, Dec 6.3: no marker there.
    dragOnDetail(viewportPoint(600, 300), viewportPoint(690, 336));
    // The sky follows the pointer. RA grows to the left, so 90 pixels to the right add 90 / 15 = 6
    // degrees to 80, and 36 pixels down add 36 / 18 = 2 degrees to Dec 3.
    EXPECT_DOUBLE_EQ(shownWindow().raPos, 86.0);
    EXPECT_DOUBLE_EQ(shownWindow().decPos, 5.0);
    const charts::PixelBox after = *window->ngcNo()[m42];
    EXPECT_NEAR(after.x1 - before.x1, 90, 1);
    EXPECT_NEAR(after.y1 - before.y1, 36, 1);
    // Presses still reach the moved markers.
    pressDeepSkyObject("M42");
    EXPECT_TRUE(panelText().startsWith(QStringLiteral("出典：国立天文台\n\nM42")));
}

TEST_F(SearchWindow, ADragThatStartsOnAMarkerIsAPress)
{
    pressConstellation("Orion");
    const std::size_t m42 = *rowOf(window->session().inputs().NGCTbl, "M42");
    const charts::PixelBox box = *window->ngcNo()[m42];
    const QPoint onMarker = viewportPoint((box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0);
    // Taken as a drag, these 120 and 40 pixels would move the centre to RA 88 and about Dec 5.2.
    // It has to stay at 80 and 3, with M42's panel shown.
    dragOnDetail(onMarker, onMarker + QPoint(120, 40));
    EXPECT_EQ(shownWindow().raPos, 80.0);
    EXPECT_EQ(shownWindow().decPos, 3.0);
    EXPECT_TRUE(panelText().startsWith(QStringLiteral("出典：国立天文台\n\nM42")));
}

TEST_F(SearchWindow, TheWheelZoomsAboutThePointer)
{
    pressConstellation("Orion");
    // Well away from the middle of the 900 by 720 canvas, so a zoom about the centre would shift
    // the held point and fail.
    const QPointF pointerPx(250.0, 500.0);
    const charts::SkyPoint held = charts::detailSkyPoint(shownWindow(), pointerPx.x(), pointerPx.y());
    const QPoint at = viewportPoint(pointerPx.x(), pointerPx.y());
    // An angle delta of 120 is one notch of an ordinary wheel: 15 degrees, counted in eighths of a
    // degree.
    QWheelEvent notch(at, named<app::SceneCanvas>("canvasSeiza")->viewport()->mapToGlobal(at), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(named<app::SceneCanvas>("canvasSeiza")->viewport(), &notch);
    EXPECT_NEAR(shownWindow().scale, DetailChartMoves::kWheelNotchFactor, 1e-12);
    // The sky point that lay under the pointer before the zoom is projected through the new window
    // and must land on the same pixel.
    const charts::DetailPoint now = charts::detailProjection(shownWindow(), held.raDeg, held.decDeg);
    EXPECT_NEAR(now.x, pointerPx.x(), 1e-6);
    EXPECT_NEAR(now.y, pointerPx.y(), 1e-6);
}

TEST_F(SearchWindow, ArrowKeysMoveAndHomeReturns)
{
    pressConstellation("Orion");
    named<app::SceneCanvas>("canvasSeiza")->setFocus();
    QTest::keyClick(named<app::SceneCanvas>("canvasSeiza"), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(shownWindow().raPos, 84.0);  // 60 pixels of 15 per degree
    QTest::keyClick(named<app::SceneCanvas>("canvasSeiza"), Qt::Key_Up);
    // 60 pixels at 18 per degree are 3.33 degrees, so Dec goes from 3 to about 6.33.
    EXPECT_DOUBLE_EQ(shownWindow().decPos, 3.0 + 60.0 / 18.0);
    QTest::keyClick(named<app::SceneCanvas>("canvasSeiza"), Qt::Key_Home);
    EXPECT_EQ(shownWindow().raPos, 80.0);
    EXPECT_EQ(shownWindow().decPos, 3.0);
}

// The row lies over the strip below the chart without moving anything: the
// window's widgets stand where they stand without it.
TEST_F(SearchWindow, TheToolRowMovesNoOtherWidget)
{
    ToolRow* row = named<app::ToolRow>("toolRow");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    auto* grid = static_cast<QGridLayout*>(window->layout());
    const QRect cell = grid->cellRect(1, 2);
    EXPECT_EQ(row->x(), cell.x());
    EXPECT_LE(row->width(), named<QFrame>("frame2")->width());
    EXPECT_LE(row->height(), named<QFrame>("frame4")->height());
    const QObjectList& siblings = window->children();
    // Qt paints later children over earlier ones, so the row must come after frame4 in the list to
    // be seen on top of it.
    EXPECT_GT(siblings.indexOf(row), siblings.indexOf(named<QFrame>("frame4")));
    EXPECT_TRUE(row->isAncestorOf(field()));

    std::map<QWidget*, QRect> withRow;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Popup menus are windows of their own, and the row's go with it.
        if (widget != row && !row->isAncestorOf(widget) && !widget->isWindow())
            withRow[widget] = widget->geometry();
    }
    // Deleting a child also takes it out of its parent's list, so the window will not delete it
    // again. The row's own widgets go too, which is why the map must not hold them.
    delete row;
    // Makes the layout work out its places now; otherwise the old geometry could still stand and
    // the comparison would pass unearned.
    window->layout()->activate();
    QApplication::processEvents();
    // With an empty map the loop below would check nothing and still pass.
    ASSERT_FALSE(withRow.empty());
    for (const auto& [widget, geometry] : withRow)
        EXPECT_EQ(widget->geometry(), geometry) << widget->metaObject()->className();
}

TEST_F(SearchWindow, AWidgetAppendedToTheRowComesAfterTheSearchBox)
{
    // Made without a parent: the row becomes its parent when it is appended, and so deletes it.
    auto* extra = new QLabel(QStringLiteral("今夜の空"));
    named<app::ToolRow>("toolRow")->appendWidget(extra);
    window->layout()->activate();
    QApplication::processEvents();
    EXPECT_EQ(extra->parentWidget(), named<app::ToolRow>("toolRow"));
    // x + width - 1 is the search box's last pixel column, so the label may begin right beside the
    // box but not overlap it.
    EXPECT_GT(extra->x(),
              named<app::SearchBox>("searchBox")->x() + named<app::SearchBox>("searchBox")->width() - 1);
}

}  // namespace
}  // namespace lumivex::app
