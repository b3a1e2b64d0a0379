#pragma once

#include "app/star_map_base.h"
#include "work_folder.h"

namespace lumivex::bench {

// The viewer's window, shown, working in the bundled or the million-star
// folder. Built on first use and kept until closeBenchWindows(); each call
// makes the window's folder the current one, where it looks for its files.
app::StarMapBase& bundledWindow();
app::StarMapBase& millionRowWindow();
app::StarMapBase& tenMillionFaintRowWindow();

// Before the application object goes.
void closeBenchWindows();

}  // namespace lumivex::bench
