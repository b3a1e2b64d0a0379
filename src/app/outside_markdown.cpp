/*
 * Reads markdown into a document, then puts text naming the alternative text and target in place
 * of its images. Empty alternative texts are filled with a private-use character before parsing,
 * and imageReferenceText leaves it out again. Images are gathered in one pass and replaced in a
 * second, so the document is not edited while its blocks are walked.
 */
#include "app/outside_markdown.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>

#include <vector>

namespace lumivex::app {
namespace {

struct ImageAt {
    // Counted in characters from the document's start; an edit further up makes it stale.
    int position;
    QTextImageFormat format;
};

// Returns the images by ascending position, which the backward replacement relies on. A fragment
// of length 3 at position 7 gives 7, 8 and 9.
std::vector<ImageAt> imagesIn(const QTextDocument& document)
{
    std::vector<ImageAt> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            // Each image is one object character; equal neighbours share a fragment.
            for (int offset = 0; offset < fragment.length(); ++offset)
                images.push_back(
                    ImageAt{fragment.position() + offset, fragment.charFormat().toImageFormat()});
        }
    }
    return images;
}

// Stands in for an image's missing alternative text: without any, the image
// would leave no text behind to show.
constexpr char16_t kNoAltText = u'\uE000';

QString withAltTextForEveryImage(const QString& markdown)
{
    // Blanks between the brackets count as empty too, and the replacement drops them.
    static const QRegularExpression emptyAlt(QStringLiteral(R"(!\[\s*\]\()"));
    QString out = markdown;
    out.replace(emptyAlt, QStringLiteral("![") + QChar(kNoAltText) + QStringLiteral("]("));
    return out;
}

}  // namespace

QString imageReferenceText(const QString& alt, const QString& name)
{
    const QString reference = QStringLiteral("（画像: ") + name + QStringLiteral("）");
    // With alt "M31" and name "a.png" the result is "M31（画像: a.png）"; without an alt, only the
    // part in brackets.
    return alt.isEmpty() || alt == QChar(kNoAltText) ? reference : alt + reference;
}

void readOutsideMarkdown(QTextDocument& document, const QString& markdown)
{
    // MarkdownNoHTML keeps HTML tags from being interpreted, so an img tag does not become an
    // image.
    document.setMarkdown(withAltTextForEveryImage(markdown),
                         QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                         QTextDocument::MarkdownNoHTML));
    const std::vector<ImageAt> images = imagesIn(document);
    // From the end, so that the positions still to replace stay where they were.
    for (auto image = images.rbegin(); image != images.rend(); ++image) {
        QTextCursor cursor(&document);
        cursor.setPosition(image->position);
        // Selects the image's one character, which insertText then replaces.
        cursor.setPosition(image->position + 1, QTextCursor::KeepAnchor);
        QTextCharFormat asText = image->format;
        // With the image's own properties left in, the inserted text would still be marked as an
        // image object. What remains, such as bold or a link, carries over to the text.
        asText.clearProperty(QTextFormat::ObjectType);
        asText.clearProperty(QTextFormat::ImageName);
        asText.clearProperty(QTextFormat::ImageAltText);
        asText.clearProperty(QTextFormat::ImageTitle);
        asText.clearProperty(QTextFormat::ImageWidth);
        asText.clearProperty(QTextFormat::ImageHeight);
        QTextCharFormat plain;
        plain.merge(asText);
        cursor.insertText(imageReferenceText(image->format.property(QTextFormat::ImageAltText).toString(),
                                             image->format.name()),
                          plain);
    }
}

}  // namespace lumivex::app
