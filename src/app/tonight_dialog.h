#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <utility>

#include "session/background_tonight_list.h"
#include "session/tonight_list.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace lumivex::app {

// 「今夜の見どころ」: the night's facts and the list, with its filters and
// sorts and the beginner's view. The list is computed away from the
// window's thread; the dialog shows 「計算中…」 until it comes. It only
// reports what the user chose; the window goes there.
class TonightDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TonightDialog(QWidget* parent);

    // Computes the night's list unless it is the one shown.
    void showNight(session::TonightListRequest request);

    const session::TonightList* list() const { return list_.get(); }
    const session::TonightFilter& filter() const { return filter_; }
    // Positions in list()->rows of the rows shown, top to bottom.
    const std::vector<std::size_t>& shownRows() const { return shown_; }

    QTableWidget* table() const { return table_; }

signals:
    // A row chosen (double-click or Enter): where the search finds it, and its best moment.
    void rowChosen(const QString& searchText, double bestUtcJd);
    void printAsked();
    void pdfAsked();
    // The list arrived and is shown.
    void listShown();

private:
    void showList(std::shared_ptr<const session::TonightList> list);
    void readFilter();
    void refill();
    void chooseRow(int tableRow);

    session::BackgroundTonightList background_;
    std::shared_ptr<const session::TonightList> list_;
    QDate askedEvening_;
    sky::ObserverPlace askedPlace_;
    session::TonightFilter filter_;
    std::vector<std::size_t> shown_;
    std::vector<QString> shownReasons_;
    // The list and the column count the columns were last sized for.
    std::pair<const session::TonightList*, qsizetype> sizedFor_{nullptr, 0};

    QLabel* title_ = nullptr;
    QLabel* facts_ = nullptr;
    std::array<QCheckBox*, 5> kinds_{};
    QSpinBox* minAltitude_ = nullptr;
    QDoubleSpinBox* magnitudeLimit_ = nullptr;
    QCheckBox* moonless_ = nullptr;
    QComboBox* sort_ = nullptr;
    QCheckBox* recommended_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* pdf_ = nullptr;
};

}  // namespace lumivex::app
