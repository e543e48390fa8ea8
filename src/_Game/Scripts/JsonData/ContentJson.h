#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Serialization/RecordJson.h"

namespace Game::JsonData {

// Reads a content file (a level, the item master) into its record. Unlike save files, where a key the file lacks
// keeps its default, every key of a content record must be present: every file of the game carries all of them,
// so a missing one means a broken file, and the error names the file and the field.
class ContentJson {
public:
    template <class T>
    static T Read(std::string_view text, std::string_view source) {
        const Engine::Json json = Engine::RecordJson::Parse(text, source);
        T record = Engine::RecordJson::FromJson<T>(json, source);
        try {
            Require<T>::Check(json, Engine::FieldPath());
        } catch (const Engine::RecordFormatError& e) {
            if (source.empty()) throw;
            throw e.WithSource(std::string(source));
        }
        return record;
    }

private:
    // Walks a value that has already been read without error, so every kind is known to be right.
    template <class T>
    struct Require {
        static void Check(const Engine::Json&, const Engine::FieldPath&) {}
    };

    template <Engine::FieldRecord T>
    struct Require<T> {
        struct Visitor {
            const Engine::Json& In;
            const Engine::FieldPath& At;
            template <class F>
            void operator()(std::string_view name, F&) {
                const Engine::FieldPath at = At.Field(name);
                const auto found = In.find(std::string(name));
                if (found == In.end()) throw Engine::RecordFormatError({}, at.ToString(), "missing");
                if (found->is_null())
                    throw Engine::RecordFormatError({}, at.ToString(), "expected a value, found null");
                Require<F>::Check(*found, at);
            }
        };
        static void Check(const Engine::Json& in, const Engine::FieldPath& at) {
            T probe{};
            Visitor visitor{in, at};
            probe.VisitFields(visitor);
        }
    };

    template <class U>
    struct Require<std::vector<U>> {
        static void Check(const Engine::Json& in, const Engine::FieldPath& at) {
            for (std::size_t i = 0; i < in.size(); ++i) {
                const Engine::FieldPath item = at.Index(i);
                if (in[i].is_null())
                    throw Engine::RecordFormatError({}, item.ToString(), "expected a value, found null");
                Require<U>::Check(in[i], item);
            }
        }
    };
};

}  // namespace Game::JsonData
