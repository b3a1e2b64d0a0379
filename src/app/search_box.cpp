#include "app/search_box.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTimer>

#include "data/name_index.h"

namespace lumivex::app {
namespace {

constexpr int kFieldWidthPx = 180;
constexpr int kSpacingPx = 6;
constexpr int kMessageMarginPx = 2;

}  // namespace

SearchBox::SearchBox(QWidget* parent, CompletionSource completions)
    : QWidget(parent), completions_(std::move(completions))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacingPx);

    field_ = new QLineEdit(this);
    field_->setPlaceholderText(QStringLiteral("名前で探す (Ctrl+F)"));
    field_->setFixedWidth(kFieldWidthPx);
    // A name is short: a long paste is cut here, so nothing later folds or
    // compares more than a name's worth of text.
    field_->setMaxLength(static_cast<int>(data::kLongestQuery));
    field_->installEventFilter(this);

    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    // The list already holds the folded matches; Qt's own prefix filter
    // would hide おりおん's オリオン座.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    field_->setCompleter(completer_);

    // The message would be cut in the row, which has no room to spare: it
    // floats just above the field, as wide as it needs.
    message_ = new QLabel(this, Qt::ToolTip);
    message_->setTextFormat(Qt::PlainText);
    message_->setFrameShape(QFrame::Box);
    message_->setMargin(kMessageMarginPx);
    message_->setAutoFillBackground(true);

    row->addWidget(field_, 0, Qt::AlignVCenter);

    connect(field_, &QLineEdit::textEdited, this, &SearchBox::refreshCompletions);
    connect(field_, &QLineEdit::returnPressed, this, [this] { choose(field_->text()); });
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this, &SearchBox::choose);
}

void SearchBox::focusField()
{
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void SearchBox::showMessage(const QString& text)
{
    message_->setText(text);
    placeMessage();
}

void SearchBox::placeMessage()
{
    if (message_->text().isEmpty() || !isVisible()) {
        message_->hide();
        return;
    }
    message_->adjustSize();
    message_->move(field_->mapToGlobal(QPoint(0, -message_->height())));
    message_->show();
    // It follows the window when that moves or changes size.
    window()->installEventFilter(this);
}

void SearchBox::hideEvent(QHideEvent* event)
{
    message_->hide();
    QWidget::hideEvent(event);
}

void SearchBox::moveEvent(QMoveEvent* event)
{
    placeMessage();
    QWidget::moveEvent(event);
}

void SearchBox::refreshCompletions(const QString& typed)
{
    // What was not found is no longer what the field holds.
    message_->hide();
    choiceMade_ = false;  // new text, a new choice
    model_->setStringList(completions_(typed));
    if (model_->rowCount() == 0)
        completer_->popup()->hide();
    else
        completer_->complete();
}

void SearchBox::choose(const QString& text)
{
    completer_->popup()->hide();
    // Enter on a list entry both takes the entry and reaches the field, the
    // one with the typed text, the other with the entry's: one choice, told once.
    if (text.trimmed().isEmpty() || choiceMade_)
        return;
    choiceMade_ = true;
    QTimer::singleShot(0, this, [this] { choiceMade_ = false; });
    emit chosen(text);
}

bool SearchBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        message_->isVisible())
        QTimer::singleShot(0, this, [this] { placeMessage(); });  // once the row has moved too
    if (watched == field_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit left();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBox::offerClearing()
{
    field_->setClearButtonEnabled(true);
}

}  // namespace lumivex::app
