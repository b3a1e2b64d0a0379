#include "app/date_time_field.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimeZone>

#include "sky/local_date_time_text.h"

namespace lumivex::app {
namespace {

// The longest single part of "yyyy-MM-dd HH:mm" is the year.
constexpr qsizetype kLongestPartChars = 4;
// A whole date-time with seconds, and a little room for spaces.
constexpr qsizetype kLongestTypedChars = 24;

bool isPlainText(const QKeyEvent& event)
{
    return !event.text().isEmpty() && event.text().front().isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

DateTimeField::DateTimeField(QWidget* parent) : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    setTimeSpec(Qt::UTC);
    setDateTimeRange(QDateTime(QDate(sky::kFirstTypedYear, 1, 1), QTime(0, 0), Qt::UTC),
                     QDateTime(QDate(sky::kLastTypedYear, 12, 31), QTime(23, 59), Qt::UTC));
}

bool DateTimeField::startsTypingWhole(const QKeyEvent& event) const
{
    if (lineEdit()->selectedText().size() <= kLongestPartChars)
        return false;
    return isPlainText(event) || event.matches(QKeySequence::Paste);
}

void DateTimeField::keyPressEvent(QKeyEvent* event)
{
    if (!typingWhole_ && startsTypingWhole(*event)) {
        typingWhole_ = true;
        typed_.clear();
    }
    if (!typingWhole_) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    if (isPlainText(*event)) {
        if (typed_.size() < kLongestTypedChars)
            typed_ += event->text();
        showTyped();
    } else if (event->matches(QKeySequence::Paste)) {
        typed_ = (typed_ + QApplication::clipboard()->text().simplified()).left(kLongestTypedChars);
        showTyped();
    } else if (event->key() == Qt::Key_Backspace) {
        typed_.chop(1);
        showTyped();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        finishTypingWhole();
    } else if (event->key() == Qt::Key_Escape) {
        abandonTypingWhole();
    } else {
        // Any other key goes back to editing part by part, from the old value.
        abandonTypingWhole();
        QDateTimeEdit::keyPressEvent(event);
    }
}

void DateTimeField::focusOutEvent(QFocusEvent* event)
{
    if (typingWhole_)
        finishTypingWhole();
    QDateTimeEdit::focusOutEvent(event);
}

void DateTimeField::showTyped()
{
    // Qt's field would read the text part by part and put the old value
    // back; while typing whole it only shows what was typed.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(typed_);
    lineEdit()->setCursorPosition(static_cast<int>(typed_.size()));
}

void DateTimeField::finishTypingWhole()
{
    typingWhole_ = false;
    const sky::LocalDateTimeRead read = sky::localDateTimeFromText(typed_, QTimeZone::utc());
    if (read.dateTime)
        setDateTime(*read.dateTime);
    lineEdit()->setText(textFromDateTime(dateTime()));
    if (read.dateTime)
        emit editingFinished();
    else
        emit refused(read.problem);
}

void DateTimeField::abandonTypingWhole()
{
    typingWhole_ = false;
    lineEdit()->setText(textFromDateTime(dateTime()));
}

}  // namespace lumivex::app
