/*
 * Splits a stored note into tagged values and free text, and puts it together again. Parsing cuts
 * each tagged line out of a working copy, so what is left at the end is the free text. Composing
 * writes the tagged lines first. One table of tags serves both directions.
 */
#include "userdata/store/tagged_info.h"

#include "platform/files.h"
#include "platform/text.h"
#include "userdata/store/user_records.h"

namespace kestrova {
namespace {

struct RouteTag {
    const char* tag;
    QString RouteTags::*value;
};

constexpr std::array<RouteTag, 5> kRouteTags{{{"{FR}", &RouteTags::from},
                                              {"{TO}", &RouteTags::to},
                                              {"{OW}", &RouteTags::owner},
                                              {"{TG}", &RouteTags::tag},
                                              {"{SW}", &RouteTags::routing_reference}}};
constexpr const char* kPictureTag = "{IM}";

// Gives the text's size when no line break follows.
qsizetype EndOfLine(const QString& text, qsizetype from) {
    while (from < text.size() && text[from] != '\r' && text[from] != '\n') ++from;
    return from;
}

/// Removes the tag and the rest of its line from the text, and returns the value.
QString TakeTag(QString& text, const QString& tag) {
    const qsizetype start = text.indexOf(tag);
    if (start < 0) return {};
    const qsizetype value_start = start + tag.size();
    qsizetype end = EndOfLine(text, value_start);
    QString value = text.mid(value_start, end - value_start);
    // Without a line break the extra 1 points past the end, where remove() simply stops. For
    // "{FR}Bergen\r\n" the value is 4 to 10, and 12 characters go.
    end += QStringView(text).mid(end).startsWith(u"\r\n") ? 2 : 1;
    text.remove(start, end - start);
    return value;
}

QString TagLine(const char* tag, const QString& value) {
    // The value is cut at its first line break, since the rest would be read back as free text.
    return value.isEmpty() ? QString() : tag + value.left(EndOfLine(value, 0)) + "\r\n";
}

}  // namespace

QString RouteTags::RoutingFileName() const {
    return IsPlainFileName(routing_reference) ? routing_reference : QString();
}

TaggedInfo TaggedInfo::Parse(const QString& note) {
    TaggedInfo info{.text = note};
    info.picture = TakeTag(info.text, kPictureTag);
    return info;
}

TaggedInfo TaggedInfo::ParseRouteInfo(const QString& note) {
    TaggedInfo info = Parse(note);
    for (const RouteTag& entry : kRouteTags) info.route.*entry.value = TakeTag(info.text, entry.tag);
    return info;
}

QString TaggedInfo::Compose() const {
    QString note;
    for (const RouteTag& entry : kRouteTags) note += TagLine(entry.tag, route.*entry.value);
    // The tagged lines stand first, so a note that is too long loses the end of its free text.
    return (note + TagLine(kPictureTag, picture) + text).left(kMaxNoteLength);
}

int ScaleDirective(const QString& text) {
    // The first letter is not looked at, so that "Scale" and "scale" both count, whatever the keyboard made of it.
    constexpr QStringView kDirective = u"cale 1:";
    constexpr int kLargestScale = 1000;
    constexpr int kSmallestScale = 500000;
    const QStringView after_first = QStringView(text).mid(1);
    if (text.isEmpty() || !after_first.startsWith(kDirective, Qt::CaseInsensitive)) return 0;
    const int scale = LeadingInt(after_first.mid(kDirective.size()));
    // "Scale 1:25000" gives 25000, while "Scale 1:500" is below the smallest number allowed and
    // gives 0.
    return scale >= kLargestScale && scale <= kSmallestScale ? scale : 0;
}

}  // namespace kestrova
