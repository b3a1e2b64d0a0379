#include "bench_windows.h"

#include <QApplication>
#include <memory>

namespace lumivex::bench {
namespace {

std::unique_ptr<StarMapBase> bundled;
std::unique_ptr<StarMapBase> millionRows;

StarMapBase& windowIn(std::unique_ptr<StarMapBase>& slot, const WorkFolder& folder)
{
    folder.enter();
    if (!slot) {
        slot = std::make_unique<StarMapBase>(SettingsValues{}, nullptr);
        slot->show();
        QApplication::processEvents();
    }
    return *slot;
}

}  // namespace

StarMapBase& bundledWindow()
{
    return windowIn(bundled, bundledFolder());
}
StarMapBase& millionRowWindow()
{
    return windowIn(millionRows, millionRowFolder());
}

void closeBenchWindows()
{
    bundled.reset();
    millionRows.reset();
}

}  // namespace lumivex::bench
