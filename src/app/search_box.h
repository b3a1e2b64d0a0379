#pragma once

#include <QWidget>
#include <functional>

class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;

namespace lumivex::app {

// The search field, its completion list and the message beside it. It
// knows no names: it asks for completions as the user types and reports
// the text the user chose; the window decides what that finds.
class SearchBox final : public QWidget {
    Q_OBJECT
public:
    using CompletionSource = std::function<QStringList(const QString& typed)>;

    SearchBox(QWidget* parent, CompletionSource completions);

    QLineEdit* field() const { return field_; }
    QLabel* message() const { return message_; }
    QCompleter* completer() const { return completer_; }

    // Puts the cursor in the field with its text selected.
    void focusField();
    // The field's clear button. Its icon is read from the style's files, a
    // visible part of start-up, so the window adds it after its first frame.
    void offerClearing();
    // Shows the text whole just above the field; empty: none.
    void showMessage(const QString& text);

signals:
    // Enter in the field, or a completion taken from the list.
    void chosen(const QString& text);
    // Esc in the field: the chart takes the keys again.
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void placeMessage();
    void refreshCompletions(const QString& typed);
    void choose(const QString& text);

    QLineEdit* field_ = nullptr;
    QLabel* message_ = nullptr;
    QCompleter* completer_ = nullptr;
    QStringListModel* model_ = nullptr;
    CompletionSource completions_;
    bool choiceMade_ = false;  // until the event loop turns
};

}  // namespace lumivex::app
