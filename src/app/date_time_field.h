#pragma once

#include <QDateTimeEdit>
#include <QString>

namespace lumivex::app {

// The date-time field of tonight's sky: Qt's field, edited part by part,
// except that text typed or pasted over a selection wider than one part is
// taken whole when Enter is pressed (or the field is left), so that
// 「2030-01-05 20:00」 typed over the old date sets the year too. The date
// and time are shown in UTC only to keep the field free of any zone's gaps.
class DateTimeField final : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DateTimeField(QWidget* parent);

    // Whether text is being typed whole, not part by part.
    bool isTypingWhole() const { return typingWhole_; }

signals:
    // Text typed whole that is no date-time the field takes, and why, in Japanese.
    void refused(const QString& problem);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool startsTypingWhole(const QKeyEvent& event) const;
    void showTyped();
    void finishTypingWhole();
    void abandonTypingWhole();

    bool typingWhole_ = false;
    QString typed_;
};

}  // namespace lumivex::app
