#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace lumivex::app {

// A text document that never loads anything: an image, a style sheet or any
// other resource a text names stays unloaded, whether it names a file, a
// device, a pipe or an address. Text from outside (a service's answer) may
// not make the viewer read or wait on anything.
class InertTextDocument final : public QTextDocument {
    Q_OBJECT
public:
    explicit InertTextDocument(QObject* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace lumivex::app
