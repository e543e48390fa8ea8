#include "Engine/Serialization/RecordJson.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {
namespace {

// Builds the value while it reads and keeps track of where it is, so that a value the reader cannot take (a number
// beyond the range of a double, nesting too deep) is reported at its field, and no text can make the reader or
// anything walking the result later recurse without bound.
class TrackingBuilder {
public:
    using Number = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;
    using String = Json::string_t;
    using Binary = Json::binary_t;

    TrackingBuilder(Json& root, std::string_view source) : _root(root), _source(source) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Number value) { return Put(value); }
    bool number_unsigned(Unsigned value) { return Put(value); }
    bool number_float(Float value, const String&) { return Put(value); }
    bool string(String& value) { return Put(std::move(value)); }
    bool binary(Binary& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object(), true); }
    bool key(String& name) {
        _frames.back().Key = name;
        _pendingSlot = &(*_frames.back().Value)[name];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array(), false); }
    bool end_array() { return Close(); }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& error) {
        // 406 is the reader's "number overflow": a syntactically fine number that no double can hold.
        if (error.id == 406) {
            throw RecordFormatError(std::string(_source), Where(), "the number is beyond the range of a double");
        }
        // The reader's message without its own "[json.exception.parse_error.101] " tag: line, column and what.
        std::string_view what = error.what();
        if (what.starts_with("[json.exception.")) what.remove_prefix(std::min(what.size(), what.find("] ") + 2));
        throw RecordFormatError(std::string(_source), {},
                                "not readable as JSON at byte " + std::to_string(position) + ": " + std::string(what));
    }

private:
    struct Frame {
        Json* Value;
        bool IsObject;
        std::string Key;
        std::size_t Count = 0;  // values begun so far (arrays)
    };

    // Where the next value goes: the root, the slot of the last key, or the end of the array.
    Json* Slot() {
        if (_frames.empty()) return &_root;
        Frame& top = _frames.back();
        if (top.IsObject) return _pendingSlot;
        top.Value->push_back(nullptr);
        return &top.Value->back();
    }

    template <class V>
    bool Put(V&& value) {
        Json* slot = Slot();
        *slot = Json(std::forward<V>(value));
        if (!_frames.empty()) ++_frames.back().Count;
        return true;
    }

    bool Open(Json empty, bool isObject) {
        if (_frames.size() >= RecordJson::MaxDepth) {
            // The path down there would be hundreds of steps long; the fault is the whole nest, not one field.
            throw RecordFormatError(
                std::string(_source), {},
                "arrays and objects are nested more than " + std::to_string(RecordJson::MaxDepth) + " levels deep");
        }
        Json* slot = Slot();
        *slot = std::move(empty);
        if (!_frames.empty()) ++_frames.back().Count;
        _frames.push_back({slot, isObject, {}, 0});
        return true;
    }

    bool Close() {
        _frames.pop_back();
        return true;
    }

    // The path of the value being read now, in the form FieldPath writes ("Goals[1].Ids[0]").
    std::string Where() const {
        std::string out;
        for (std::size_t i = 0; i < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            if (f.IsObject) {
                if (!out.empty()) out += '.';
                out += f.Key;
            } else {
                // An open container inside an array has been counted already; the value being read has not.
                const std::size_t index = i + 1 < _frames.size() ? f.Count - 1 : f.Count;
                out += '[' + std::to_string(index) + ']';
            }
        }
        return out;
    }

    Json& _root;
    std::string_view _source;
    std::vector<Frame> _frames;
    Json* _pendingSlot = nullptr;
};

}  // namespace

Json RecordJson::Parse(std::string_view text, std::string_view source) {
    Json root;
    TrackingBuilder builder(root, source);
    // The builder raises on every error itself; a false here would only mean a handler asked to stop.
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        throw RecordFormatError(std::string(source), {}, "not readable as JSON");
    }
    return root;
}

std::string RecordJson::Dump(const Json& json) {
    try {
        return json.dump();
    } catch (const Json::type_error& e) {
        throw RecordFormatError({}, {}, std::string("cannot be written as JSON: ") + e.what());
    }
}

}  // namespace Engine
