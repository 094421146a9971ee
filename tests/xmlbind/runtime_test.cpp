/*
 * Checks the growing output buffer, the reading context and the text helpers built on them. Most
 * read tests load a short literal into a Scanner, call one read method, then compare the value and
 * often the position, since the next read starts wherever this one stopped. Position and the first
 * error persist inside a context, so unrelated inputs get separate scanners. Write tests compare
 * exact text, and one feeds written numbers back through the reader.
 */
#include <cmath>
#include <limits>

#include "reading.h"
#include "support/test_support.h"
#include "xmlbind/xmlb_text.h"

namespace kestrova {
namespace {

// Holds a context already filled with the given text. ReadEntity passes a temporary string here,
// so the context must not depend on the argument once construction is over.
struct Scanner {
    explicit Scanner(std::string_view text) { context.AppendText(text); }
    // Gives the bare message for comparison, whereas ErrorText also carries an excerpt of the
    // document around the error.
    std::string Message() const { return MessageOf(context, context.Document()); }
    xmlBStringContext<std::string> context;
};

TEST(StringBuffer, GrowsBy2048ThenDoubles) {
    xmlBStringBuffer buffer;
    EXPECT_EQ(buffer.Text(), nullptr);
    EXPECT_EQ(buffer.Capacity(), 0);
    // Exactly 2048 characters must fit without growth, so Capacity does not count the terminating
    // NUL.
    buffer.PutString(std::string(2048, 'x'));
    EXPECT_EQ(buffer.Capacity(), 2048);
    buffer.PutChar('y');
    EXPECT_EQ(buffer.Capacity(), 4096);
    EXPECT_EQ(buffer.Length(), 2049);
    // strlen finds the same length only if the buffer keeps its text NUL-terminated after growing.
    EXPECT_EQ(std::strlen(buffer.Text()), 2049u);
    // The length becomes 2049 + 6000 = 8049, which passes 4096 and needs one doubling to 8192.
    buffer.PutString(std::string(6000, 'z'));
    EXPECT_EQ(buffer.Capacity(), 8192);
    buffer.NewLine();
    EXPECT_EQ(buffer.View().back(), '\n');
}

TEST(StringBuffer, NulEndsWhatIsPut) {
    xmlBStringBuffer buffer;
    // The explicit length 5 carries the embedded NUL into the view; the buffer must stop there and
    // drop "cd". A lone NUL adds nothing either.
    buffer.PutString(std::string_view("ab\0cd", 5));
    buffer.PutChar('\0');
    EXPECT_EQ(buffer.View(), "ab");
}

// Trailing zeros go, but one decimal always stays, so 2 gives "2.0". The 0.1 case uses all twenty
// places and shows the stored binary value; 1e21 shows that no exponent is written.
TEST(PutDouble, TwentyDecimalsTrimmedToOne) {
    const std::pair<double, std::string_view> cases[] = {
        {2, "2.0"},
        {1.5, "1.5"},
        {-0.25, "-0.25"},
        {0, "0.0"},
        {100, "100.0"},
        {-3, "-3.0"},
        {0.1, "0.10000000000000000555"},
        {45291.75, "45291.75"},
        {1e21, "1000000000000000000000.0"},
    };
    for (const auto& [value, text] : cases) {
        xmlBStringBuffer buffer;
        buffer.PutDouble(value);
        EXPECT_EQ(buffer.View(), text) << value;
    }
}

TEST(PutDouble, EveryPrintedValueReadsBackUnchanged) {
    // Twenty decimals alone would turn 1e-25 and 5e-324 into zero and leave 1.2345678901234567e-6
    // only 15 significant digits, so values this small need more places to survive the round trip.
    const double values[] = {0.1,
                             1.0 / 3,
                             41319.2512345678,
                             -179.99999999999997,
                             1.2345678901234567e-6,
                             1e-25,
                             5e-324,
                             std::numeric_limits<double>::max(),
                             12.5e2,
                             0.007};
    for (const double value : values) {
        xmlBStringBuffer buffer;
        buffer.PutDouble(value);
        Scanner scanner(buffer.View());
        // EXPECT_EQ compares doubles exactly, so being off by the last bit fails. CurrentChar then
        // returns 0, the end of input, which proves that no printed digit was left unread.
        EXPECT_EQ(scanner.context.ReadDouble(), value) << buffer.View();
        EXPECT_EQ(scanner.context.CurrentChar(), 0) << buffer.View();
    }
}

TEST(ReadDouble, Numbers) {
    // The last column is how many characters are consumed. Reading stops on the quote, "x"
    // consumes nothing and yields 0, and "1e" consumes the e although no exponent digits follow.
    // Since -0.0 equals 0.0, the sign of zero is not checked.
    const std::tuple<std::string_view, double, int> cases[] = {
        {"-12.5e2\"", -1250.0, 7}, {"+3\"", 3.0, 2}, {".5\"", 0.5, 2},      {"x", 0.0, 0},
        {"7E-1\"", 0.7, 4},        {"5.\"", 5.0, 2}, {"0.1", 0.1, 3},       {"00012", 12.0, 5},
        {"1e+2", 100.0, 4},        {"1e", 1.0, 2},   {"-0.000e5", -0.0, 8},
    };
    for (const auto& [text, value, consumed] : cases) {
        Scanner scanner(text);
        EXPECT_EQ(scanner.context.ReadDouble(), value) << text;
        EXPECT_EQ(scanner.context.GetPos(), consumed) << text;
    }
}

TEST(ReadDouble, HugeExponentsStopAtInfinityOrZeroAtOnce) {
    // Scaling by ten once per exponent step would take billions of rounds, and the longest
    // exponent does not fit an int. A zero mantissa must stay 0, because zero times infinity would
    // be NaN.
    const std::pair<std::string_view, double> cases[] = {
        {"1e2147483647", std::numeric_limits<double>::infinity()},
        {"1e99999999999999999999", std::numeric_limits<double>::infinity()},
        {"-1e2147483647", -std::numeric_limits<double>::infinity()},
        {"1e-2147483648", 0.0},
        {"0e2147483647", 0.0},
        {"0.0000000001e-400", 0.0},
    };
    for (const auto& [text, value] : cases) {
        Scanner scanner(text);
        EXPECT_EQ(scanner.context.ReadDouble(), value) << text;
        // Even when the result is already settled, the remaining exponent digits must be consumed,
        // or the next read would begin inside the number.
        EXPECT_EQ(scanner.context.GetPos(), static_cast<int>(text.size())) << text;
    }
}

TEST(ReadInt, NumbersAndClamping) {
    // Values outside 32 bits clamp to the nearest limit instead of wrapping. The minimum needs
    // care: its magnitude 2147483648 does not fit a positive int32. Leading zeros do not mean
    // octal, so "-0042" is -42.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"-0042", -42},
        {"", 0},
        {"+17x", 17},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [text, value] : cases) {
        Scanner scanner(text);
        EXPECT_EQ(scanner.context.ReadInt(), value) << text;
    }
}

TEST(ReadNumbers, NothingOnceAnErrorIsRecorded) {
    Scanner scanner("12");
    // With an error recorded, the number readers return zero and leave the position alone,
    // although "12" is valid. Callers must therefore check HasError before trusting a zero.
    scanner.context.Error("first");
    EXPECT_EQ(scanner.context.ReadInt(), 0);
    EXPECT_EQ(scanner.context.ReadDouble(), 0.0);
    EXPECT_EQ(scanner.context.GetPos(), 0);
}

TEST(Matching, LiteralsAndTags) {
    Scanner end("<Obj");
    // The input ends before the literal does; a failed match must leave the position at 0 so that
    // another literal can be tried.
    EXPECT_FALSE(end.context.MatchString("<Object"));
    EXPECT_EQ(end.context.GetPos(), 0);
    EXPECT_FALSE(end.context.MatchString("<obj"));  // names are case-sensitive

    // "<Objects>" starts with the same seven characters, but PeekTag also requires the name to end
    // there. On success it moves past the name, to position 7, and leaves the following delimiter
    // unread.
    Scanner longer("<Objects>");
    EXPECT_FALSE(longer.context.PeekTag("<Object"));
    EXPECT_EQ(longer.context.GetPos(), 0);
    for (const std::string_view text : {"<Object/>", "<Object>", "<Object Name=", "<Object<", "<Object\t"}) {
        Scanner scanner(text);
        EXPECT_TRUE(scanner.context.PeekTag("<Object")) << text;
        EXPECT_EQ(scanner.context.GetPos(), 7) << text;
    }

    Scanner pairs("ab");
    // Both failures come after at least one matching character, yet the last Match2 still succeeds
    // from the start. A mismatch is no error, which lets callers probe alternatives.
    EXPECT_FALSE(pairs.context.Match3('a', 'b', 'c'));
    EXPECT_FALSE(pairs.context.Match2('a', 'c'));
    EXPECT_TRUE(pairs.context.Match2('a', 'b'));
    EXPECT_EQ(pairs.context.GetPos(), 2);
    EXPECT_EQ(pairs.context.CurrentChar(), 0);
    EXPECT_FALSE(pairs.context.HasError());
}

TEST(Error, FirstOneWinsWithItsExcerpt) {
    const std::string text = "<Period Value=5/>";
    const Reading reading = ReadWith(&WeatherxmlAcceptor_::ReadSubscriptionDocument, "");
    EXPECT_EQ(reading.root, nullptr);
    EXPECT_EQ(reading.message, "Unexpected end of file");

    Scanner scanner(text);
    // The tag name has to be consumed first, because the element reader continues from the
    // attributes.
    ASSERT_TRUE(scanner.context.MatchString("<Period"));
    EXPECT_EQ(TheWeatherxmlAcceptor.ReadWeather_Sub_Period(scanner.context), nullptr);
    // A second error elsewhere must change neither the text nor the position. The caret stands
    // before offset 14, the 5 where a quote was due.
    scanner.context.SetPos(2);
    scanner.context.Error("Later");
    EXPECT_EQ(scanner.context.ErrorText(), "Quote expected<Period Value=^5/>");
    EXPECT_EQ(scanner.context.ErrorPosition(), 14);
}

TEST(Error, ExcerptWindowAndLength) {
    std::string text;
    // Neighbouring letters differ, so a window shifted by one character shows up in the
    // comparison.
    for (int i = 0; i < 200; ++i) text += static_cast<char>('a' + i % 26);
    Scanner middle(text);
    // The excerpt takes up to 40 characters on each side of the position: 60 to 99, the caret,
    // then 100 to 139. At 190 only ten characters remain after the caret.
    middle.context.SetPos(100);
    middle.context.Error("M\n");
    EXPECT_EQ(middle.context.ErrorText(), "M\n" + text.substr(60, 40) + "^" + text.substr(100, 40));

    Scanner nearEnd(text);
    nearEnd.context.SetPos(190);
    nearEnd.context.Error("E");
    EXPECT_EQ(nearEnd.context.ErrorText(), "E" + text.substr(150, 40) + "^" + text.substr(190));

    Scanner beyond(text);
    // Position 201 lies past the 200 characters, so the excerpt starts at 201 - 40 = 161 and runs
    // out before the caret's place.
    beyond.context.SetPos(201);
    beyond.context.Error("B");
    EXPECT_EQ(beyond.context.ErrorText(), "B" + text.substr(161));  // no caret

    Scanner longMessage(text);
    longMessage.context.SetPos(100);
    // Message and excerpt share a limit of 256 characters: 250 of message leave room for 6 of
    // excerpt, and a message of 300 is itself cut.
    longMessage.context.Error(std::string(250, 'L'));
    EXPECT_EQ(longMessage.context.ErrorText(), std::string(250, 'L') + text.substr(60, 6));

    Scanner tooLong(text);
    tooLong.context.Error(std::string(300, 'L'));
    EXPECT_EQ(tooLong.context.ErrorText(), std::string(256, 'L'));
}

TEST(SkipMisc, PassesOverWhatCarriesNoData) {
    // The '>' inside the comment and the one closing the ENTITY declaration must not end the
    // construct around them. The byte A0 and a whole CDATA section are skipped too.
    Scanner scanner(" \r\n\t<?xml version=\"1.0\"?><!-- a > b --><!DOCTYPE a [<!ENTITY b 'c'>]>\xA0<![CDATA[x]]> <a");
    scanner.context.SkipMisc();
    EXPECT_FALSE(scanner.context.HasError());
    EXPECT_TRUE(scanner.context.MatchString("<a"));

    // Running out of input is an error even after plain white space, as is a DOCTYPE whose bracket
    // never closes.
    for (const std::string_view text : {"   ", "<!-- open", "<!DOCTYPE a [<!ENTITY b>"}) {
        Scanner end(text);
        end.context.SkipMisc();
        EXPECT_EQ(end.Message(), "Unexpected end of file") << text;
    }
}

TEST(ReadThrough, KeepsWhatStandsBeforeTheTerminator) {
    // The first "]]" is followed by b, so it belongs to the content. The terminator itself is
    // consumed but not returned.
    Scanner scanner("a]]b]]>rest");
    EXPECT_EQ(scanner.context.ReadThrough("]]>", true), "a]]b");
    EXPECT_TRUE(scanner.context.MatchString("rest"));
    Scanner empty("-->x");
    // An empty stretch and a missing terminator both give nullopt; the recorded error marks the
    // missing one.
    EXPECT_EQ(empty.context.ReadThrough("-->", true), std::nullopt);
    Scanner missing("abc");
    EXPECT_EQ(missing.context.ReadThrough("-->", true), std::nullopt);
    EXPECT_EQ(missing.Message(), "Unexpected end of file");
}

TEST(ReadAttributeText, RawUpToTheQuoteWithItsLimit) {
    Scanner scanner("x&amp;y'z\"");
    // Entities stay undecoded, the other quote character is ordinary text, and the closing quote
    // is left for the caller. A limit of -1 means none.
    EXPECT_EQ(scanner.context.ReadAttributeText(-1, '"'), "x&amp;y'z");
    EXPECT_EQ(scanner.context.CurrentChar(), '"');

    Scanner limited("abcdef\"");
    limited.context.ReadAttributeText(4, '"');
    EXPECT_EQ(limited.Message(), "Maximum attribute length exceeded:  6 > 4\n");

    Scanner open("abc");
    // The text gathered so far is returned even though the quote is missing, so only the recorded
    // error reveals the failure.
    EXPECT_EQ(open.context.ReadAttributeText(-1, '"'), "abc");
    EXPECT_EQ(open.Message(), "Unexpected end of file");
}

TEST(ReadText, WhiteSpaceModesEntitiesAndSections) {
    // Mode 2 trims and collapses white space, mode 1 turns each white space character into one
    // space, and mode 0 keeps it as it is. A space from a CDATA section still separates a and b in
    // mode 2. No text at all gives nullopt.
    const std::tuple<std::string_view, int, std::optional<std::string>> cases[] = {
        {"  a \t b  <", 2, "a b"},
        {"  a \t b  <", 1, "  a   b  "},
        {" a\r\nb <", 0, " a\r\nb "},
        {"x&amp;y<", 0, "x&y"},
        {"&lt;&gt;&quot;&apos;&nbsp;.<", 0, "<>\"' ."},
        {"<![CDATA[<a>]]><", 0, "<a>"},
        {"a<![CDATA[ ]]>b<![CDATA[]]></", 2, "a b"},
        {"<", 0, std::nullopt},
        {"tail", 0, "tail"},
    };
    for (const auto& [text, mode, expected] : cases) {
        Scanner scanner(text);
        EXPECT_EQ(WeatherxmlAcceptor_::ReadText(scanner.context, -1, '\0', mode), expected) << text;
        EXPECT_FALSE(scanner.context.HasError()) << text << scanner.context.ErrorText();
    }
    Scanner stopped("ab;c");
    EXPECT_EQ(WeatherxmlAcceptor_::ReadText(stopped.context, -1, ';', 0), "ab");
    Scanner unstopped("abc");
    EXPECT_EQ(WeatherxmlAcceptor_::ReadText(unstopped.context, -1, ';', 0), "abc");
    Scanner limited("abcdef<");
    // Passing the limit discards the characters already read, so the result is nullopt rather than
    // "abc".
    EXPECT_EQ(WeatherxmlAcceptor_::ReadText(limited.context, 3, '\0', 0), std::nullopt);
    EXPECT_EQ(limited.Message(), "Maximum length exceeded");
}

TEST(ReadEntity, Errors) {
    // The first letters choose a branch and the message names the remainder it wanted: "amx;"
    // fails at "p;". Numeric references are refused here, although DecodeAttributeText accepts
    // them. In the "lt" case the appended '<' stands where the semicolon should be.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"#65;", "Other character expected (146)"},
        {"foo;", "Other character expected (146)"},
        {"ax;", "Other character expected (145)"},
        {"amx;", "String expected: p;\n"},
        {"apx;", "String expected: os;\n"},
        {"gx;", "String expected: t;\n"},
        {"lt", "String expected: t;\n"},
        {"nbs;", "String expected: bsp;\n"},
        {"quo;", "String expected: uot;\n"},
    };
    for (const auto& [text, message] : cases) {
        // The leading x is read before the entity fails, so nullopt also shows that partial text
        // is dropped.
        Scanner scanner("x&" + std::string(text) + "<");
        EXPECT_EQ(WeatherxmlAcceptor_::ReadText(scanner.context, -1, '\0', 0), std::nullopt) << text;
        EXPECT_EQ(scanner.Message(), message) << text;
    }
}

TEST(DecodeAttributeText, NamedEntitiesAndCharacterReferences) {
    // Character references become UTF-8, so &#x20AC; yields three bytes. Decoding is a single
    // pass: "&amp;#65;" becomes "&#65;" and not "A". Zero, surrogates and values above 10FFFF stay
    // as written, and so does &nbsp;, which ReadText does decode.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"x&amp;y&lt;&gt;&quot;&apos;", "x&y<>\"'"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#176; &#xE9;", "\xC2\xB0 \xC3\xA9"},
        {"&#x20AC;&#128512;", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"&amp;#65;", "&#65;"},
        // Not references: kept as they stand, as files written before them hold such text.
        {"Wind & waves", "Wind & waves"},
        {"&#;&#x;&#65&#6a;", "&#;&#x;&#65&#6a;"},
        {"&#0;&#xD800;&#x110000;&#99999999999;", "&#0;&#xD800;&#x110000;&#99999999999;"},
        {"&nbsp;&b;", "&nbsp;&b;"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(DecodeAttributeText(std::string(text)), decoded) << text;
}

TEST(PutEscaped, FiveMarkupCharacters) {
    xmlBStringBuffer buffer;
    // The ampersands that escaping adds must not be escaped again. Both quote kinds are covered,
    // so the result fits an attribute in either.
    WeatherxmlAcceptor_::PutEscaped(buffer, "a\"&'<>b");
    EXPECT_EQ(buffer.View(), "a&quot;&amp;&apos;&lt;&gt;b");
}

TEST(Context, ResetAndLoadFile) {
    TempFolder folder;
    // The length of 10 keeps the embedded NUL in the file. Loading turns CRLF into LF and ends the
    // document at the NUL, so "c" is lost; AppendText leaves CRLF alone, as the ReadText cases
    // show.
    const QString path = folder.Write("doc.xml", QByteArray("<a>\r\nb\0c\r\n", 10));
    xmlBStringContext<std::string> context;
    context.AppendText("old");
    context.Error("old error");
    // Loading replaces the old text and clears the old error, with -1 as the position when there
    // is none.
    ASSERT_TRUE(context.LoadFile(path.toStdString()));
    EXPECT_FALSE(context.HasError());
    EXPECT_EQ(context.ErrorPosition(), -1);
    EXPECT_EQ(context.Document(), "<a>\nb");
    // A failed load must not leave the previous document behind, and Substring on the empty one
    // gives an empty string.
    EXPECT_FALSE(context.LoadFile((folder.Path("missing.xml")).toStdString()));
    EXPECT_EQ(context.Document(), "");
    EXPECT_EQ(context.Substring(0, 5), "");
}

}  // namespace
}  // namespace kestrova
