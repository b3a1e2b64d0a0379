#pragma once

#include <QString>
#include <QTextDocument>

namespace lumivex::app {

// Markdown from outside (a service's answer) read into `document`, replacing
// what it held: HTML stays text as written, and an image becomes the text
// of its reference, so nothing is ever loaded to show it.
void readOutsideMarkdown(QTextDocument& document, const QString& markdown);

// What an image `name` with alternative text `alt` shows instead of the image.
QString imageReferenceText(const QString& alt, const QString& name);

}  // namespace lumivex::app
