/*
 * Chooses the element class for a weather document from the letters of its root name and links the
 * schema to the shared text routines. ReadAnyDocument hands IdentifyRoot to ReadAnyRoot; a null
 * from it goes with an error recorded in the context. Element text passes through kWeatherSchema,
 * whose two functions lead back to ReadText and PutEscaped.
 */
#include "xmlbind/weather_acceptor.h"

#include <fmt/format.h>

#include "xmlbind/xmlb_text.h"

namespace kestrova {
namespace {

// The form without options that the schema table needs; white-space mode 0 leaves the text as it
// was written.
std::optional<std::string> ReadWeatherText(xmlBContext<std::string>& context) {
    return WeatherxmlAcceptor_::ReadText(context, -1, '\0', 0);
}

// For a letter already compared by the caller. The end is checked at once, because more of the
// name must follow.
void NextLetter(xmlBContext<std::string>& context) {
    context.Advance();
    context.CheckNotEnd();
}

/// The rest of a name; false (and the error recorded) when it does not follow.
bool ExpectRest(xmlBContext<std::string>& context, std::string_view rest) {
    if (context.MatchString(rest)) return true;
    context.Error(fmt::format("String expected: {}\n", rest));
    return false;
}

/// After "<": tells the root by its letters, consuming them, as far as they tell it apart.
const ElementInfo* IdentifyRoot(xmlBContext<std::string>& context) {
    switch (context.CurrentChar()) {
        case 'D':
            NextLetter(context);
            // "DCAM_Requests" and "DataCenter_Requests" part at the second letter, and each has
            // its own element class.
            switch (context.CurrentChar()) {
                case 'C':
                    NextLetter(context);
                    return ExpectRest(context, "AM_Requests") ? &Weather_Req_Main::Info() : nullptr;
                case 'a':
                    NextLetter(context);
                    return ExpectRest(context, "taCenter_Requests") ? &Weather_Req_Main_New::Info() : nullptr;
                default: context.Error("Other character expected (160)"); return nullptr;
            }
        case 'S':
            NextLetter(context);
            switch (context.CurrentChar()) {
                case 'a':
                    NextLetter(context);
                    // "Saved_" begins two root names, so it is consumed whole before the next
                    // letter chooses between configuration and subscription.
                    if (!ExpectRest(context, "ved_")) return nullptr;
                    switch (context.CurrentChar()) {
                        case 'C':
                            NextLetter(context);
                            return ExpectRest(context, "onfiguration") ? &Weather_Cfg_Main::Info() : nullptr;
                        case 'W':
                            NextLetter(context);
                            return ExpectRest(context, "eather_Download_Subscription") ? &Weather_Sub_Main::Info()
                                                                                       : nullptr;
                        default: context.Error("Other character expected (155)"); return nullptr;
                    }
                case 'u':
                    NextLetter(context);
                    return ExpectRest(context, "bscription") ? &Weather_Sub_Req_Main::Info() : nullptr;
                default: context.Error("Other character expected (156)"); return nullptr;
            }
        case 'W':
            NextLetter(context);
            return ExpectRest(context, "eather_File_Info") ? &Weather_File_Info::Info() : nullptr;
        default: context.Error("Other character expected (161)"); return nullptr;
    }
}

}  // namespace

// Reader first, printer second. The two further members that the routing schema sets keep their
// defaults here.
const SchemaInfo kWeatherSchema{&ReadWeatherText, &WeatherxmlAcceptor_::PutEscaped};

// The callback starts just after the '<' of the root; the text is the message for this schema.
std::unique_ptr<xmlBBase> WeatherxmlAcceptor_::ReadAnyDocument(xmlBContext<std::string>& context) const {
    return ReadAnyRoot(context, &IdentifyRoot, "Other character expected (162)");
}

char WeatherxmlAcceptor_::ReadEntity(xmlBContext<std::string>& context) {
    return ReadEntityReference(context, 145, 146);
}

// Passes this class's ReadEntity along, through which the shared reader decodes references.
std::optional<std::string> WeatherxmlAcceptor_::ReadText(xmlBContext<std::string>& context, int maxLength,
                                                         char stopChar, int whiteSpaceMode) {
    return ReadElementText(context, maxLength, stopChar, whiteSpaceMode, &ReadEntity);
}

void WeatherxmlAcceptor_::PutEscaped(xmlBBuffer& buffer, std::string_view text) {
    PutEscapedText(buffer, text);
}

}  // namespace kestrova
