/*
 * Draws the sky overview through a ChartSession onto a RecordingCanvas and checks where the tidied
 * labels end up. The fixture prepares a session with catalogue, place, time and both switches on;
 * a test then draws, reads the recorded items back and compares boxes. The hourly test carries the
 * boxes of one drawing over to the next and steps the sky on the same session, so drawing,
 * comparing and stepping have to stay in that order.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <map>
#include <string>

#include "session/chart_session.h"
#include "support/placed_labels.h"
#include "support/recording_canvas.h"

namespace lumivex::session {
namespace {

using testing::PlacedLabels;
using testing::RecordingCanvas;

// A label keeps 1 px from everything; a place is taken when something has
// come nearer than that (less a little for rounding).
constexpr double kNearerThanGapPx = 0.999;
constexpr double kZenithCrossPx = 10.0;  // each bar of the zenith's cross

// The comparisons are strict, so touching edges do not count: spans 0 to 10 and 10 to 20 are
// apart. Both axes must overlap.
bool covers(const charts::Box& a, const charts::Box& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Growing by 0.999 takes a right edge at 10 to 10.999, so a neighbour starting at 11 leaves the
// place free and one starting at 10.9 takes it.
charts::Box grown(const charts::Box& box, double byPx)
{
    return charts::Box{box.x1 - byPx, box.y1 - byPx, box.x2 + byPx, box.y2 + byPx};
}

// Everything on a drawn overview that a label keeps clear of, but the
// label `except`: other labels, markers, the bodies' discs, the compass
// points and 天頂, the zenith's cross, the grid's texts.
std::vector<charts::Box> keptClearOf(const RecordingCanvas& canvas, const std::string& except)
{
    std::vector<charts::Box> boxes;
    for (const RecordingCanvas::Item& item : canvas.items()) {
        switch (item.kind) {
        case RecordingCanvas::Kind::Text:
            // Texts are told apart by their wording alone, so every item that reads like `except`
            // is left out.
            if (item.text != except)
                boxes.push_back(testing::recordedTextBox(item));
            break;
        case RecordingCanvas::Kind::Marker: boxes.push_back(item.box); break;
        case RecordingCanvas::Kind::Oval:
            // The bodies' discs are outlined; the grid's white rings do not count.
            if (item.oval.outline != charts::Colour::None && item.oval.fill != charts::Colour::White)
                boxes.push_back(item.box);
            break;
        case RecordingCanvas::Kind::Line: {
            const bool level = item.box.y1 == item.box.y2;
            const bool upright = item.box.x1 == item.box.x2;
            const double lengthPx = std::hypot(item.box.x2 - item.box.x1, item.box.y2 - item.box.y1);
            // The cross is recorded as plain lines, so its bars are known by colour, direction and
            // length together. The ends are put in order because covers() needs x1 <= x2 and y1 <=
            // y2. A level bar has no height, yet still counts when its y lies strictly inside the
            // other box.
            if (item.colour == charts::Colour::Blue && (level || upright) &&
                std::abs(lengthPx - kZenithCrossPx) < 1e-9)
                boxes.push_back(
                    charts::Box{std::min(item.box.x1, item.box.x2), std::min(item.box.y1, item.box.y2),
                                std::max(item.box.x1, item.box.x2), std::max(item.box.y1, item.box.y2)});
            break;
        }
        // Polygons take no place: a label that moved only because of one would fail the hourly
        // test.
        case RecordingCanvas::Kind::Polygon: break;
        }
    }
    return boxes;
}

// Tokyo through the night of 16 to 17 December 2026, tonight's sky on and
// labels tidied, drawn through the session as the window draws it.
class TidyTonight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.loadCatalogue(LUMIVEX_RUNTIME_DIR "/Hip.csv").loaded);
        session.tonightSky().setPlace(
            sky::ObserverPlace{QStringLiteral("東京"), 35.6895, 139.6917, QByteArrayLiteral("Asia/Tokyo")});
        // The time carries its own zone, so the night starts at 18:00 in Tokyo whatever zone the
        // machine runs in.
        session.tonightSky().setLocalDateTime(
            QDateTime(QDate(2026, 12, 16), QTime(18, 0), QTimeZone(QByteArrayLiteral("Asia/Tokyo"))));
        session.tonightSky().setOn(true);
        session.setTidyLabels(true);
    }

    void drawOverview(RecordingCanvas& canvas) { session.drawOverview(canvas, charts::OverviewHandlers{}); }

    // GoogleTest builds a new fixture for each test, so stepping or switching here does not reach
    // the next one.
    ChartSession session;
};

TEST_F(TidyTonight, HourByHourNoLabelCoversAnotherAndALabelMovesOnlyWhenItsPlaceIsTaken)
{
    constexpr int kHours = 12;
    // Empty at hour 0, so the first of the thirteen drawings has no moves to justify.
    std::map<std::string, charts::Box> before;
    for (int hour = 0; hour <= kHours; ++hour) {
        RecordingCanvas canvas;
        drawOverview(canvas);
        const PlacedLabels placed = testing::placedLabelsOn(canvas);
        EXPECT_EQ(testing::firstCoveringLabel(placed), "") << "hour " << hour;
        // Every body north of -60 has its name, in red, as only bodies' are.
        int bodies = 0;
        for (const RecordingCanvas::Item* oval : canvas.itemsOfKind(RecordingCanvas::Kind::Oval))
            bodies += oval->oval.outline != charts::Colour::None ? 1 : 0;
        int bodyNames = 0;
        for (const RecordingCanvas::Item* text : canvas.itemsOfKind(RecordingCanvas::Kind::Text))
            bodyNames +=
                text->anchor == charts::TextAnchor::TopLeft && text->colour == charts::Colour::Red ? 1 : 0;
        EXPECT_EQ(bodyNames, bodies - 15) << "hour " << hour;  // the disc and its 14 rings are outlined too

        std::map<std::string, charts::Box> now;
        for (const testing::RecordedLabel& label : placed.labels)
            now[label.text] = label.box;
        for (const RecordingCanvas::Item* text : canvas.itemsOfKind(RecordingCanvas::Kind::Text)) {
            if (text->anchor != charts::TextAnchor::TopLeft || text->colour == charts::Colour::Red)
                continue;  // the bodies' names go with their bodies
            const auto earlier = before.find(text->text);
            if (earlier == before.end())
                continue;
            const charts::Box& then = earlier->second;
            // at() throws for a text without a placed label, so a non-red top-left text known from
            // the hour before must be among the placed ones now.
            const charts::Box& box = now.at(text->text);
            // Compared without tolerance: even a tiny shift of the corner counts as a move and
            // needs a reason.
            if (then.x1 == box.x1 && then.y1 == box.y1)
                continue;
            // The old place is judged against this hour's drawing, with the other labels where
            // they stand now.
            bool taken = false;
            for (const charts::Box& other : keptClearOf(canvas, text->text))
                taken = taken || covers(grown(then, kNearerThanGapPx), other);
            EXPECT_TRUE(taken) << "hour " << hour << ": 「" << text->text << "」 moved from a free place";
        }
        // Replaced, not merged: a label missing for one hour counts as new when it returns.
        before = now;
        session.tonightSky().step(SkyStep::PlusHour);
    }
}

TEST_F(TidyTonight, TheSameSkyDrawnAgainGivesTheSameLabels)
{
    RecordingCanvas first;
    drawOverview(first);
    RecordingCanvas again;
    drawOverview(again);
    const PlacedLabels a = testing::placedLabelsOn(first);
    const PlacedLabels b = testing::placedLabelsOn(again);
    ASSERT_EQ(a.labels.size(), b.labels.size());
    // Without this, two drawings with no labels at all would pass.
    ASSERT_FALSE(a.labels.empty());
    for (std::size_t i = 0; i < a.labels.size(); ++i) {
        EXPECT_EQ(a.labels[i].text, b.labels[i].text);
        EXPECT_EQ(a.labels[i].box.x1, b.labels[i].box.x1) << a.labels[i].text;
        EXPECT_EQ(a.labels[i].box.y1, b.labels[i].box.y1) << a.labels[i].text;
    }
}

TEST_F(TidyTonight, TurnedOffTheOverviewIsDrawnAsWithoutTheToggle)
{
    session.setTidyLabels(false);
    RecordingCanvas off;
    drawOverview(off);
    ChartSession plain;
    ASSERT_TRUE(plain.loadCatalogue(LUMIVEX_RUNTIME_DIR "/Hip.csv").loaded);
    // Place and time are copied from the fixture's session, so the two sessions differ only in
    // that this one never had the tidy switch touched.
    plain.tonightSky().setPlace(session.tonightSky().place());
    plain.tonightSky().setLocalDateTime(session.tonightSky().localDateTime());
    plain.tonightSky().setOn(true);
    RecordingCanvas untouched;
    plain.drawOverview(untouched, charts::OverviewHandlers{});
    ASSERT_EQ(off.items().size(), untouched.items().size());
    EXPECT_TRUE(testing::placedLabelsOn(off).labels.empty());
    // Items are compared index by index, so the drawing order has to match as well as the texts
    // and corners.
    for (std::size_t i = 0; i < off.items().size(); ++i) {
        EXPECT_EQ(off.items()[i].text, untouched.items()[i].text) << i;
        EXPECT_EQ(off.items()[i].box.x1, untouched.items()[i].box.x1) << i;
        EXPECT_EQ(off.items()[i].box.y1, untouched.items()[i].box.y1) << i;
    }
}

}  // namespace
}  // namespace lumivex::session
