/// Reading a text with one of the document readers, and what the tests look at afterwards.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "xmlbind/routing_acceptor.h"
#include "xmlbind/weather_acceptor.h"

namespace kestrova {

/// The message of the context's error without the excerpt that follows it; the whole text when no excerpt is found.
inline std::string MessageOf(const xmlBContext<std::string>& context, std::string_view document) {
    const int position = context.ErrorPosition();
    const int length = static_cast<int>(document.size());
    const int start = std::max(position - 40, 0);
    const int end = std::min(position + 40, length);
    std::string excerpt;
    for (int i = start; i < end; ++i) {
        if (i == position) excerpt += '^';
        excerpt += document[static_cast<std::size_t>(i)];
    }
    const std::string_view text = context.ErrorText();
    if (!text.ends_with(excerpt)) return std::string(text);
    return std::string(text.substr(0, text.size() - excerpt.size()));
}

template <class Root>
struct Reading {
    std::unique_ptr<Root> root;
    std::string message;  ///< empty when the text read
};

template <class Root>
using DocumentReader = std::unique_ptr<Root> (WeatherxmlElementReaders::*)(xmlBContext<std::string>&) const;

template <class Root>
Reading<Root> ReadWith(DocumentReader<Root> reader, std::string_view text) {
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    Reading<Root> reading{(TheWeatherxmlAcceptor.*reader)(context), {}};
    if (context.HasError()) reading.message = MessageOf(context, text);
    return reading;
}

template <class Root>
using RoutingReader = std::unique_ptr<Root> (routing::SWRoutingElementReaders::*)(xmlBContext<std::string>&) const;

template <class Root>
Reading<Root> ReadWith(RoutingReader<Root> reader, std::string_view text) {
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    Reading<Root> reading{(routing::TheSWRoutingAcceptor.*reader)(context), {}};
    if (context.HasError()) reading.message = MessageOf(context, text);
    return reading;
}

/// One element of class T read from its start tag (or the one given, for a class that its parent names); null and the
/// message on an error.
template <class T>
Reading<T> ReadElementOf(std::string_view text, std::string_view startTag = {}, std::string_view endTag = {}) {
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    Reading<T> reading;
    if (!context.MatchString(startTag.empty() ? T::Info().startTag : startTag)) {
        reading.message = "no start tag";
        return reading;
    }
    reading.root.reset(static_cast<T*>(ReadElement(T::Info(), context, endTag).release()));
    if (context.HasError()) reading.message = MessageOf(context, text);
    return reading;
}

inline std::string Printed(const xmlBBase& element) {
    xmlBStringBuffer buffer;
    element.Print(buffer);
    return std::string(buffer.View());
}

}  // namespace kestrova
