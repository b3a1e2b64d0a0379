#include "app/inert_text_document.h"

namespace lumivex::app {

InertTextDocument::InertTextDocument(QObject* parent) : QTextDocument(parent)
{
    // Consulted when loadResource finds nothing; without one of its own the
    // document would ask the application-wide provider.
    setResourceProvider([](const QUrl&) { return QVariant(); });
}

QVariant InertTextDocument::loadResource(int, const QUrl&)
{
    return {};
}

}  // namespace lumivex::app
