/*
 * Builds the printed text of a light from the features that make up its sectors. The character,
 * period, height and the words "Dir" and "Aero" are read from the first sector alone, while
 * colours and ranges are gathered over the whole span. The caller therefore passes sectors that
 * agree in character and period, as AddDescription in light_rules.cpp does. The parts are
 * collected as a list of words, and those that turn out empty are dropped before joining.
 */
#include "chartengine/portrayal/light_description.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>

#include "chartengine/portrayal/mark_colours.h"

namespace kestrova {
namespace {

using enum Attribute;

/// By LITCHR. A character of two rhythms has a group for each.
QStringList RhythmsOf(int character) {
    static const std::map<int, QStringList> rhythms{
        {1, {"F"}},          {2, {"Fl"}},          {3, {"LFl"}},         {4, {"Q"}},           {5, {"VQ"}},
        {6, {"UQ"}},         {7, {"Iso"}},         {8, {"Oc"}},          {9, {"IQ"}},          {10, {"IVQ"}},
        {11, {"IUQ"}},       {12, {"Mo"}},         {13, {"F", "Fl"}},    {14, {"Fl", "+LFl"}}, {15, {"Oc", "Fl"}},
        {16, {"F", "LFl"}},  {17, {"Al.Oc"}},      {18, {"Al.LFl"}},     {19, {"Al.Fl"}},      {20, {"Al"}},
        {25, {"Q", "+LFl"}}, {26, {"VQ", "+LFl"}}, {27, {"UQ", "+LFl"}}, {28, {"Al"}},         {29, {"Al.F", "Fl"}},
    };
    const auto found = rhythms.find(character);
    return found == rhythms.end() ? QStringList() : found->second;
}

QString CharacterOf(const Feature& light) {
    // With LITCHR 25 and SIGGRP "(9)(1)" the split gives "9", "1" and an empty rest, so Q takes
    // the 9 and +LFl the 1, which is not printed: "Q(9)+LFl".
    const QStringList groups = light.Text(SIGGRP).remove(u'(').split(u')');
    QString text;
    int next_group = 0;
    for (const QString& rhythm : RhythmsOf(light.Integer(LITCHR).value_or(0))) {
        // Past the end value() gives an empty string, so a short or missing SIGGRP leaves the
        // rhythm without brackets.
        const QString group = groups.value(next_group++);
        text += group.isEmpty() || group == u"1" ? rhythm : rhythm + u'(' + group + u')';
    }
    return text;
}

/// White first, then red and green; a light that is only white says nothing.
QString ColoursOf(std::span<const Feature> sectors) {
    std::set<int> colours;
    for (const Feature& sector : sectors) {
        for (const int colour : sector.List(COLOUR)) colours.insert(colour);
    }
    if (colours == std::set{kWhite}) return {};
    std::string letters;
    for (const int colour : colours) letters += MarkColourOf(colour).letters;
    return QString::fromStdString(letters);
}

QString RangeOf(std::span<const Feature> sectors) {
    std::set<double> ranges;
    for (const Feature& sector : sectors) {
        if (const auto range = sector.Number(VALNMR)) ranges.insert(*range);
    }
    if (ranges.empty()) return {};
    const QString longest = QString::number(*ranges.rbegin());
    if (ranges.size() == 1) return longest + u'M';
    // The set is sorted and free of duplicates: 12 and 9 give "12/9M", while 12, 10 and 9 give
    // "12-9M" without the middle one.
    return longest + (ranges.size() == 2 ? u'/' : u'-') + QString::number(*ranges.begin()) + u'M';
}

}  // namespace

QString LightDescription(std::span<const Feature> sectors) {
    if (sectors.empty()) return {};
    constexpr int kDirectional = 1, kAero = 5;  // CATLIT
    const Feature& light = sectors.front();
    QStringList words;
    if (light.ListContains(CATLIT, kDirectional)) words << "Dir";
    if (light.ListContains(CATLIT, kAero)) words << "Aero";

    const QString character = CharacterOf(light);
    // A closing bracket already separates the colours from the rhythm, so they follow without a
    // space, as in "Fl(2)G" against "Oc WRG".
    if (character.endsWith(u')')) {
        words << character + ColoursOf(sectors);
    } else {
        words << character << ColoursOf(sectors);
    }
    if (const auto period = light.Number(SIGPER)) words << QString::number(*period) + u's';
    if (const auto height = light.Number(HEIGHT)) words << QString::number(*height, 'f', 0) + u'm';
    words << RangeOf(sectors);
    words.removeAll(QString());
    return words.join(u' ');
}

}  // namespace kestrova
