/*
 * Shows one night's list of things to see in a table, with filters, sorting and a recommended
 * view. showNight notes the request, empties the dialog and starts the background work; its ready
 * signal leads to showList, which keeps the list and calls refill. The filter controls call refill
 * too, which reads them into filter_ and rebuilds the table from the same list, so a filter change
 * doesn't compute the night again. shown_ ties the table to the list: entry r is the position in
 * list_->rows of table row r, and chooseRow depends on it.
 */
#include "app/tonight_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "session/tonight_text.h"

namespace lumivex::app {
namespace {

// The magnitude box's lowest value stands for 「制限なし」.
constexpr double kNoMagnitudeLimit = -2.0;
constexpr double kFaintestLimit = 15.0;

QString factsText(const session::TonightList& list)
{
    QStringList parts;
    for (const auto& [label, value] : session::nightFactLines(list))
        parts << QStringLiteral("%1 %2").arg(label, value);
    return parts.join(QStringLiteral("　"));
}

}  // namespace

TonightDialog::TonightDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("今夜の見どころ"));
    resize(900, 640);
    auto* column = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("tonightTitle"));
    facts_ = new QLabel(QStringLiteral("計算中…"), this);
    facts_->setObjectName(QStringLiteral("tonightFacts"));
    facts_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(facts_);

    auto* filters = new QHBoxLayout;
    const std::array<QString, 5> kindNames{QStringLiteral("月"), QStringLiteral("惑星"),
                                           QStringLiteral("星座"), QStringLiteral("星雲・星団"),
                                           QStringLiteral("恒星")};
    // The order of the names is the order readFilter relies on: kinds_[0] is the Moon, kinds_[4]
    // the stars.
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        kinds_[i] = new QCheckBox(kindNames[i], this);
        // Checked before the connect: refill would read controls that don't exist yet.
        kinds_[i]->setChecked(true);
        kinds_[i]->setObjectName(QStringLiteral("tonightKind%1").arg(i));
        filters->addWidget(kinds_[i]);
        connect(kinds_[i], &QCheckBox::toggled, this, [this] { refill(); });
    }
    filters->addWidget(new QLabel(QStringLiteral("高度"), this));
    minAltitude_ = new QSpinBox(this);
    minAltitude_->setObjectName(QStringLiteral("tonightMinAltitude"));
    minAltitude_->setRange(0, 90);
    // filter_'s default becomes the starting value, cut to whole degrees.
    minAltitude_->setValue(static_cast<int>(filter_.minAltitudeDeg));
    minAltitude_->setSuffix(QStringLiteral("° 以上"));
    filters->addWidget(minAltitude_);
    filters->addWidget(new QLabel(QStringLiteral("等級"), this));
    magnitudeLimit_ = new QDoubleSpinBox(this);
    magnitudeLimit_->setObjectName(QStringLiteral("tonightMagnitudeLimit"));
    magnitudeLimit_->setRange(kNoMagnitudeLimit, kFaintestLimit);
    magnitudeLimit_->setDecimals(1);
    magnitudeLimit_->setSingleStep(0.5);
    // A spin box shows this text in place of its minimum, so -2.0 reads as no limit and the real
    // limits start above it.
    magnitudeLimit_->setSpecialValueText(QStringLiteral("制限なし"));
    magnitudeLimit_->setValue(kNoMagnitudeLimit);
    magnitudeLimit_->setSuffix(QStringLiteral(" 等まで"));
    filters->addWidget(magnitudeLimit_);
    moonless_ = new QCheckBox(QStringLiteral("月のない暗い時間だけ"), this);
    moonless_->setObjectName(QStringLiteral("tonightMoonless"));
    filters->addWidget(moonless_);
    sort_ = new QComboBox(this);
    sort_->setObjectName(QStringLiteral("tonightSort"));
    // readFilter casts the index straight to session::TonightSort, so these entries must stay in
    // the order of its values.
    sort_->addItems({QStringLiteral("見ごろ順"), QStringLiteral("高度順"), QStringLiteral("明るさ順")});
    filters->addWidget(sort_);
    recommended_ = new QCheckBox(QStringLiteral("おすすめ"), this);
    recommended_->setObjectName(QStringLiteral("tonightRecommended"));
    filters->addWidget(recommended_);
    filters->addStretch();
    column->addLayout(filters);
    connect(minAltitude_, &QSpinBox::valueChanged, this, [this] { refill(); });
    connect(magnitudeLimit_, &QDoubleSpinBox::valueChanged, this, [this] { refill(); });
    connect(moonless_, &QCheckBox::toggled, this, [this] { refill(); });
    connect(sort_, &QComboBox::currentIndexChanged, this, [this] { refill(); });
    connect(recommended_, &QCheckBox::toggled, this, [this] { refill(); });

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("tonightTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(table_, 1);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { chooseRow(row); });
    connect(table_, &QTableWidget::cellActivated, this, [this](int row, int) { chooseRow(row); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("行をダブルクリックするとその時刻の空へ移ります"), this));
    buttons->addStretch();
    print_ = new QPushButton(QStringLiteral("印刷"), this);
    print_->setObjectName(QStringLiteral("tonightPrint"));
    pdf_ = new QPushButton(QStringLiteral("PDF に保存"), this);
    pdf_->setObjectName(QStringLiteral("tonightPdf"));
    auto* closeButton = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton* button : {print_, pdf_, closeButton}) {
        // In a dialog push buttons are auto-default, and Enter pressed in the table or a filter
        // could click one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(print_, &QPushButton::clicked, this, &TonightDialog::printAsked);
    connect(pdf_, &QPushButton::clicked, this, &TonightDialog::pdfAsked);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    print_->setEnabled(false);
    pdf_->setEnabled(false);

    connect(&background_, &session::BackgroundTonightList::ready, this,
            [this](std::shared_ptr<const session::TonightList> list) { showList(std::move(list)); });
}

void TonightDialog::showNight(session::TonightListRequest request)
{
    // Nothing to do when this night is already shown or being computed. A night that failed leaves
    // no list and no work running, so asking for it again starts a new try. The place is compared
    // by coordinates and time zone.
    const bool same = (list_ || background_.isBusy()) && request.evening == askedEvening_ &&
                      request.place.latitudeDeg == askedPlace_.latitudeDeg &&
                      request.place.longitudeEastDeg == askedPlace_.longitudeEastDeg &&
                      request.place.timeZoneId == askedPlace_.timeZoneId;
    if (same)
        return;
    askedEvening_ = request.evening;
    askedPlace_ = request.place;
    // Without a list refill and chooseRow leave the table alone, so filters can be changed while
    // the new night is computed.
    list_.reset();
    table_->setRowCount(0);
    title_->setText(QStringLiteral("%1 の夜").arg(request.evening.toString(QStringLiteral("yyyy-MM-dd"))));
    facts_->setText(QStringLiteral("計算中…"));
    print_->setEnabled(false);
    pdf_->setEnabled(false);
    // Last, because the request is moved away; the evening and place were copied from it above.
    background_.start(std::move(request));
}

void TonightDialog::showList(std::shared_ptr<const session::TonightList> list)
{
    list_ = std::move(list);
    // A new list may be allocated at the address of the one just freed; the reset keeps refill
    // from taking it for a list already measured.
    sizedFor_ = {nullptr, 0};
    // Null means the night couldn't be computed. The print and PDF buttons stay disabled from
    // showNight.
    if (!list_) {
        facts_->setText(QStringLiteral("この日付の夜は計算できません"));
        return;
    }
    title_->setText(session::nightTitle(*list_));
    facts_->setText(factsText(*list_));
    print_->setEnabled(true);
    pdf_->setEnabled(true);
    // Before listShown, so that a receiver finds the table and shownRows() filled.
    refill();
    emit listShown();
}

void TonightDialog::readFilter()
{
    filter_.moon = kinds_[0]->isChecked();
    filter_.planets = kinds_[1]->isChecked();
    filter_.constellations = kinds_[2]->isChecked();
    filter_.deepSky = kinds_[3]->isChecked();
    filter_.stars = kinds_[4]->isChecked();
    filter_.minAltitudeDeg = minAltitude_->value();
    // At the box's minimum the limit is left empty; at 6.5 it is 6.5.
    filter_.magnitudeLimit = magnitudeLimit_->value() <= kNoMagnitudeLimit
                                 ? std::nullopt
                                 : std::optional<double>(magnitudeLimit_->value());
    filter_.darkWithoutMoonOnly = moonless_->isChecked();
    filter_.sort = static_cast<session::TonightSort>(sort_->currentIndex());
}

void TonightDialog::refill()
{
    // Read before the list check, so filter() follows the controls even while a night is being
    // computed.
    readFilter();
    if (!list_)
        return;
    shown_.clear();
    shownReasons_.clear();
    if (recommended_->isChecked()) {
        // Recommendations bring their own rows and order; shownReasons_ runs parallel to shown_
        // and stays empty in the other view.
        for (const session::Recommendation& pick : session::recommendations(*list_, filter_)) {
            shown_.push_back(pick.row);
            shownReasons_.push_back(pick.reason);
        }
    } else {
        shown_ = session::filteredRows(*list_, filter_);
    }
    QStringList titles = session::tonightColumnTitles();
    if (recommended_->isChecked())
        titles << QStringLiteral("おすすめの理由");
    // With updates off the table is repainted when it is complete, not while the cells are being
    // filled in.
    table_->setUpdatesEnabled(false);
    table_->clearContents();
    table_->setColumnCount(static_cast<int>(titles.size()));
    table_->setHorizontalHeaderLabels(titles);
    table_->setRowCount(static_cast<int>(shown_.size()));
    for (std::size_t r = 0; r < shown_.size(); ++r) {
        QStringList cells = session::tonightRowCells(*list_, list_->rows[shown_[r]], filter_);
        if (recommended_->isChecked())
            cells << shownReasons_[r];
        for (qsizetype c = 0; c < cells.size(); ++c)
            table_->setItem(static_cast<int>(r), static_cast<int>(c), new QTableWidgetItem(cells[c]));
    }
    // Measuring every cell is most of a refill's cost: the columns are sized
    // once for a list and a set of columns, not again for each filter or sort.
    if (sizedFor_ != std::make_pair(list_.get(), titles.size())) {
        table_->resizeColumnsToContents();
        sizedFor_ = {list_.get(), titles.size()};
    }
    table_->setUpdatesEnabled(true);
}

void TonightDialog::chooseRow(int tableRow)
{
    if (!list_ || tableRow < 0 || static_cast<std::size_t>(tableRow) >= shown_.size())
        return;
    // Maps through shown_: with shown_ {4, 0, 7}, table row 2 is list_->rows[7]. The table must
    // not sort itself, or this mapping would break.
    const session::TonightRow& row = list_->rows[shown_[static_cast<std::size_t>(tableRow)]];
    // Asked with the current filter; a row that has no such moment emits nothing.
    const std::optional<sky::BestMoment> best = session::bestMomentOf(row, filter_);
    if (!best)
        return;
    emit rowChosen(row.searchText, best->utcJd);
}

}  // namespace lumivex::app
