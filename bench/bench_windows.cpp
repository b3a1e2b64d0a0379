/*
 * Keeps a window per benchmark folder in static slots, so that only the first request for each
 * pays for building, showing and settling it.
 */
#include "bench_windows.h"

#include <QApplication>
#include <memory>

namespace lumivex::bench {
namespace {

std::unique_ptr<app::StarMapBase> bundled;
std::unique_ptr<app::StarMapBase> millionRows;
std::unique_ptr<app::StarMapBase> tenMillionFaintRows;

app::StarMapBase& windowIn(std::unique_ptr<app::StarMapBase>& slot, const WorkFolder& folder)
{
    // Runs even when the window exists, because a call for another window may have changed the
    // current folder since.
    folder.enter();
    if (!slot) {
        slot = std::make_unique<app::StarMapBase>(data::SettingsValues{}, nullptr,
                                                  session::WindowFiles::inFolder(folder.path()));
        slot->show();
        QApplication::processEvents();
    }
    return *slot;
}

}  // namespace

app::StarMapBase& bundledWindow()
{
    return windowIn(bundled, bundledFolder());
}
app::StarMapBase& millionRowWindow()
{
    return windowIn(millionRows, millionRowFolder());
}
app::StarMapBase& tenMillionFaintRowWindow()
{
    return windowIn(tenMillionFaintRows, tenMillionFaintRowFolder());
}

void closeBenchWindows()
{
    // Left to static destruction, the windows would outlive the QApplication in main.
    bundled.reset();
    millionRows.reset();
    tenMillionFaintRows.reset();
}

}  // namespace lumivex::bench
