// The only file that includes the JSON library, which is slow to compile.

#include <mutex>
#include <set>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"

namespace mt {
namespace {

using LibraryJson = nlohmann::ordered_json;

// Limits how many arrays and objects may be open at once. `Json` holds its children by value, so
// copying, destroying and `ToLibrary` recurse once per level; the limit bounds that for parsed
// text.
constexpr size_t MaxDepth = 200;

// Elements of a std::set keep their address as others are added, and none is erased here, so
// values can hold the bare pointer. The lock lets several threads parse at once.
const std::string* InternFileName(std::string_view file) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    const std::scoped_lock lock(mutex);
    return &*names.emplace(file).first;
}

struct Position {
    int line = 1;
    /// The parser reads one character past a number, which may end the line; this is the line before that.
    int tokenLine = 1;
};

/// Feeds the parser and counts the lines it has passed.
struct CountingReader {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at;
    // Shared, because the parser works on copies of the reader and they must all count into the
    // same place.
    Position* position;

    reference operator*() const { return *at; }
    CountingReader& operator++() {
        position->tokenLine = position->line;
        if (*at++ == '\n') ++position->line;
        return *this;
    }
    bool operator==(const CountingReader& other) const { return at == other.at; }
};

LibraryJson ToLibrary(const Json& json) {
    switch (json.GetKind()) {
        case Json::Kind::Null: return nullptr;
        case Json::Kind::Bool: return json.AsBool();
        case Json::Kind::Integer: return json.AsInteger();
        case Json::Kind::Real: return json.AsNumber();
        case Json::Kind::Text: return json.AsText();
        case Json::Kind::Array: {
            auto array = LibraryJson::array();
            for (const Json& item : json.Items()) array.push_back(ToLibrary(item));
            return array;
        }
        case Json::Kind::Object: break;
    }
    auto object = LibraryJson::object();
    // The ordered library type keeps members in the order they are inserted.
    for (const Json& member : json.Members()) object[member.Key()] = ToLibrary(member);
    return object;
}

} // namespace

/// Receives the parser's events; the library dictates their names.
class JsonBuilder {
public:
    explicit JsonBuilder(std::string_view file) : _file(InternFileName(file)) {}

    // Events that succeed return true and errors leave as exceptions, so the parser's own result
    // is not needed. Strict mode rejects text after the value. The root is moved out, so a builder
    // serves for one text.
    Json Build(std::string_view text) {
        LibraryJson::sax_parse(CountingReader{text.data(), &_position},
                               CountingReader{text.data() + text.size(), &_position}, this,
                               LibraryJson::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
        return std::move(_root);
    }

    bool null() { return Put({}); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(int64_t value) { return Put(value); }
    // The library reports whole numbers without a minus sign here. 9223372036854775808 does not
    // fit int64_t and becomes a real, which `AsInteger` then refuses.
    bool number_unsigned(uint64_t value) { return value > INT64_MAX ? Put(double(value)) : Put(value); }
    bool number_float(double value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(LibraryJson::binary_t&) { return false; }
    bool start_object(size_t) { return Open(Json::Object()); }
    bool start_array(size_t) { return Open(Json::Array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& key) {
        // `Find` would search all earlier members for each key; the set avoids that. The error
        // bears the line of the second key.
        if (!_open.back().keys.insert(key).second) Fail(fmt::format("\"{}\" is written twice", key));
        _key = std::move(key);
        return true;
    }

    bool parse_error(size_t, const std::string&, const std::exception& error) {
        const std::string_view message = error.what();
        // The library's message opens with its own code and position, up to the first ": ". That
        // part is dropped, since `Fail` puts the file and line in front; a message without it
        // stays whole.
        const size_t detail = message.find(": ");
        Fail(detail == std::string_view::npos ? message : message.substr(detail + 2));
    }

private:
    struct OpenValue {
        // Points into the tree being built. It stays valid because the parent's list grows only
        // after this value has closed.
        Json* value;
        std::unordered_set<std::string> keys;
    };

    Json& Place(Json value) {
        value._file = _file;
        value._line = _position.tokenLine;
        if (_open.empty()) return _root = std::move(value);
        Json& parent = *_open.back().value;
        // Array items take the array's key, so a bad item is reported under the field's name. A
        // nested object may overwrite `_key` later, as its own key is already stored by then.
        value._key = parent.IsObject() ? _key : parent._key;
        return parent._children.emplace_back(std::move(value));
    }

    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (_open.size() == MaxDepth) Fail("nested too deeply");
        // `Place` looks up the parent in `_open.back()`, so it has to run before the new entry is
        // pushed, as it does here as an argument.
        _open.push_back({&Place(std::move(container)), {}});
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    [[noreturn]] void Fail(std::string_view problem) const {
        throw ContentError("{}:{}: {}", *_file, _position.tokenLine, problem);
    }

    const std::string* _file;
    Position _position;
    Json _root;
    std::vector<OpenValue> _open;
    std::string _key;
};

Json Json::Parse(std::string_view text, std::string_view file) { return JsonBuilder(file).Build(text); }

std::string Json::ToText() const {
    // The -1 keeps the text on one line, and `replace` puts a substitute character for invalid
    // UTF-8 where the library would otherwise throw.
    return ToLibrary(*this).dump(-1, ' ', false, LibraryJson::error_handler_t::replace);
}

} // namespace mt
