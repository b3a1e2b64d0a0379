#pragma once

#include <QString>
#include <vector>

#include "charts/chart_inputs.h"
#include "render/observing_sheet.h"
#include "session/tonight_list.h"

class QWidget;

namespace lumivex::app {

// The observing sheet of a night's list as the dialog shows it: the facts,
// the rows in their order, and the overview with tonight's sky at the start
// of the darkness (21:00 on a night without one).
render::ObservingSheet observingSheetOf(const session::TonightList& list,
                                        const session::TonightFilter& filter,
                                        const std::vector<std::size_t>& rows);

// 「印刷」 and 「PDF に保存」: the print or file dialog, then the sheet; a
// failure is told in a message box.
void printObservingSheet(QWidget& parent, const render::ObservingSheet& sheet,
                         const charts::ChartInputs& inputs);
void saveObservingSheet(QWidget& parent, const render::ObservingSheet& sheet,
                        const charts::ChartInputs& inputs, const QString& suggestedName);

}  // namespace lumivex::app
