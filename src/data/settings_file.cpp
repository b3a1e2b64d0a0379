/*
 * Turns the bytes of a settings text into a SettingsValues in one pass. parseSettings decodes
 * everything first, so a bad UTF-8 sequence anywhere gives an error and no values at all. It then
 * cuts the text into lines and hands each to applyLine, which writes into the one SettingsValues
 * they share.
 */
#include "data/settings_file.h"

#include <QStringDecoder>

namespace lumivex::data {
namespace {

void applyLine(QStringView line, SettingsValues& values)
{
    const qsizetype firstEquals = line.indexOf(u'=');
    if (firstEquals < 0)
        return;
    // The key is neither trimmed nor case-folded: "tool =openai" has the key "tool " and matches
    // nothing below.
    const QStringView key = line.left(firstEquals);
    QStringView rest = line.mid(firstEquals + 1);
    const qsizetype secondEquals = rest.indexOf(u'=');
    if (secondEquals >= 0)
        rest = rest.left(secondEquals);
    // Qt's spaces are exactly Unicode's White_Space, the ideographic space U+3000 among them.
    const QString value = rest.trimmed().toString();

    // For the optional fields, "sky=" stores an empty string, which is not the same as a missing
    // key.
    if (key == u"tool")
        values.mytarget = value;
    else if (key == u"model")
        values.mymodel = value;
    else if (key == u"chatkeyword")
        values.mykeyword = value;
    else if (key == u"place")
        values.place = value;
    else if (key == u"latitude")
        values.latitude = value;
    else if (key == u"longitude")
        values.longitude = value;
    else if (key == u"timezone")
        values.timezone = value;
    else if (key == u"sky")
        values.sky = value;
    else if (key == u"indi")
        values.indi = value;
    else if (key == u"indi_device")
        values.indiDevice = value;
}

}  // namespace

SettingsParse parseSettings(std::string_view utf8Text)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // Keep a byte-order mark: it belongs to the first line's key.
    const QString text =
        decoder.decode(QByteArrayView(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
    if (decoder.hasError())
        return {std::nullopt, "UTF-8 のテキストではありません"};

    SettingsValues values;
    qsizetype lineStart = 0;
    const qsizetype n = text.size();
    // Runs to n inclusive, so that a last line without a line end is applied too.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != u'\n' && text[i] != u'\r')
            continue;
        applyLine(QStringView(text).mid(lineStart, i - lineStart), values);
        // CR LF ends one line: stepping over the LF puts lineStart after both.
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    return {values, {}};
}

}  // namespace lumivex::data
