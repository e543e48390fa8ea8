/*
 * Turns the JSON of an animation controller into parameters, clips and layers that refer to one
 * another by index. There are two ways in: FromJson hands the sections straight to Build, while an
 * asset load first stores them raw through VisitFields and then calls Build from OnLoaded. Build
 * reads parameters, then clips, then layers, because states look up clips and conditions look up
 * parameters. Any problem is thrown as a runtime_error naming the place, and the caller adds the
 * controller's name or key. Afterwards the index lookups and ClipOf serve the finished data.
 */
#include "Engine/Animation/AnimationController.h"

#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Animation/AnimatorHash.h"
#include "Engine/Assets/AssetLoadError.h"
#include "Engine/Fields.h"

namespace Engine {

// A section is kept as the file has it; the controller reads it once the whole file is in.
template <>
struct FieldTraits<ControllerSection> : FieldTraitsBase<ControllerSection> {
    static constexpr FieldKind Kind = FieldKind::Other;
    static std::string Name() { return "ControllerSection"; }
    // The stored JSON goes out unchanged; nothing is regenerated from the built parameters, clips
    // and layers.
    static void Write(const ControllerSection& value, Json& out, FieldContext&, const FieldPath&) { out = value.Json; }
    // Accepts any JSON value without checking it; wrong shapes are reported later by Build.
    static void Read(const Json& in, ControllerSection& value, FieldContext&, const FieldPath&) { value.Json = in; }
};

namespace {

// Reads one controller file, keeping where it is for messages.
class Reader {
public:
    // Never returns, so functions such as ParameterTypeOf can end with a call to it and need no
    // return value for the failing case.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw std::runtime_error(fmt::format("{0}: {1}", where, problem));
    }

    // For required members. A null value counts as present here, unlike in Text, Number, Flag and
    // List, so the caller still has to check the type. The reference points into the given object
    // and lives only as long as it does.
    const Json& Member(const Json& object, const char* key, const std::string& where) const {
        if (!object.is_object()) Fail(where, "expected an object");
        auto it = object.find(key);
        if (it == object.end()) Fail(where, fmt::format("\"{0}\" is missing", key));
        return *it;
    }

    // Passing a fallback makes the member optional, even when that fallback is "". Without one, a
    // missing or null member fails. An empty text in the file is accepted as it stands.
    std::string Text(const Json& object, const char* key, const std::string& where,
                     const char* fallback = nullptr) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) {
            if (fallback) return fallback;
            Fail(where, fmt::format("\"{0}\" is missing", key));
        }
        if (!it->is_string()) Fail(where, fmt::format("\"{0}\" must be a text", key));
        return it->get<std::string>();
    }

    // Booleans are taken as 1 or 0, so a bool parameter may have "default": true and gets 1. No
    // range is checked.
    float Number(const Json& object, const char* key, const std::string& where, float fallback) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return fallback;
        if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
        if (!it->is_number()) Fail(where, fmt::format("\"{0}\" must be a number", key));
        return it->get<float>();
    }

    // Stricter than Number: only true and false are accepted, and a 1 is refused.
    bool Flag(const Json& object, const char* key, const std::string& where, bool fallback) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return fallback;
        if (!it->is_boolean()) Fail(where, fmt::format("\"{0}\" must be true or false", key));
        return it->get<bool>();
    }

    const Json& List(const Json& object, const char* key, const std::string& where) const {
        // Static because a reference is returned: a missing list has to refer to something that
        // outlives the call.
        static const Json empty = Json::array();
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return empty;
        if (!it->is_array()) Fail(where, fmt::format("\"{0}\" must be a list", key));
        return *it;
    }

private:
    std::string _name;
};

// The spelling must match exactly; "Trigger" with a capital is refused.
AnimatorParameterType ParameterTypeOf(const Reader& r, const std::string& text, const std::string& where) {
    if (text == "trigger") return AnimatorParameterType::Trigger;
    if (text == "bool") return AnimatorParameterType::Bool;
    if (text == "int") return AnimatorParameterType::Int;
    if (text == "float") return AnimatorParameterType::Float;
    r.Fail(where, fmt::format("unknown parameter type \"{0}\"", text));
}

CurveInterpolation InterpolationOf(const Reader& r, const std::string& text, const std::string& where) {
    if (text == "linear") return CurveInterpolation::Linear;
    if (text == "smooth") return CurveInterpolation::Smooth;
    if (text == "step") return CurveInterpolation::Step;
    r.Fail(where, fmt::format("unknown interpolation \"{0}\"", text));
}

// The parts a property with several parts is split into.
std::vector<std::string> PartsOf(const std::string& property) {
    // The order of the parts is the order of the values in each key, and the names are those under
    // which AnimatedProperty keeps its bindings.
    if (property == "localPosition" || property == "localEulerAngles" || property == "localScale")
        return {property + ".x", property + ".y", property + ".z"};
    if (property == "anchoredPosition" || property == "sizeDelta" || property == "anchorMin" ||
        property == "anchorMax" || property == "pivot")
        return {property + ".x", property + ".y"};
    if (property == "color") return {"color.r", "color.g", "color.b", "color.a"};
    // Any other name is a single part, including one already split: "localPosition.x" takes one
    // value per key.
    return {property};
}

// Goes by name alone. Other on/off properties, such as "interactable", keep the interpolation
// given in their track.
bool IsFlag(const std::string& property) { return property == "active" || property == "enabled"; }

// Splits each track of the file into one ClipTrack per part. A "localScale" track with the keys
// [0, 0.8, 0.8, 1] and [0.25, 1, 1, 1] gives three curves: x and y each hold (0, 0.8) and (0.25,
// 1), while z holds (0, 1) and (0.25, 1).
void ReadTracks(const Reader& r, const Json& clip, const std::string& where, std::vector<ClipTrack>& out) {
    const Json& tracks = r.List(clip, "tracks", where);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string at = fmt::format("{0}, track {1}", where, i);
        const Json& t = tracks[i];
        std::string property = r.Text(t, "property", at);
        std::vector<std::string> parts = PartsOf(property);
        // For a flag the "interpolation" member is not even read, so whatever it says has no
        // effect and raises no error.
        CurveInterpolation interpolation = IsFlag(property)
                                               ? CurveInterpolation::Step
                                               : InterpolationOf(r, r.Text(t, "interpolation", at, "linear"), at);
        std::vector<std::vector<FloatCurve::Key>> keys(parts.size());
        const Json& list = r.Member(t, "keys", at);
        if (!list.is_array() || list.empty()) r.Fail(at, "\"keys\" must be a list of [time, value...]");
        for (const Json& k : list) {
            // One entry for the time plus one per part: a "color" key has five entries, an "alpha"
            // key two.
            if (!k.is_array() || k.size() != parts.size() + 1)
                r.Fail(at, fmt::format("each key of \"{0}\" needs a time and {1} value(s)", property, parts.size()));
            // Checked before any conversion, because get<float> on a text would throw the JSON
            // library's own exception, which the runtime_error handlers around Build do not catch.
            for (const Json& n : k)
                if (!n.is_number() && !n.is_boolean()) r.Fail(at, "key entries must be numbers");
            auto number = [](const Json& n) { return n.is_boolean() ? (n.get<bool>() ? 1.0f : 0.0f) : n.get<float>(); };
            for (size_t p = 0; p < parts.size(); ++p) keys[p].push_back({number(k[0]), number(k[p + 1])});
        }
        std::string path = r.Text(t, "path", at, "");
        // A missing component becomes the empty type name, under which AnimatedProperty keeps the
        // object's own pose and active flag.
        std::string component = r.Text(t, "component", at, "");
        for (size_t p = 0; p < parts.size(); ++p)
            out.push_back({path, component, parts[p], FloatCurve(std::move(keys[p]), interpolation)});
    }
}

}  // namespace

std::shared_ptr<AnimationController> AnimationController::FromJsonText(std::string_view text, std::string name) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turns the parser's exception into a runtime_error, so callers have one type to catch for
        // bad syntax and bad content alike.
        throw std::runtime_error(
            fmt::format("Animation controller {0}: not valid JSON: {1}", name.empty() ? "(unnamed)" : name, e.what()));
    }
    return FromJson(json, std::move(name));
}

std::shared_ptr<AnimationController> AnimationController::FromJson(const Json& json, std::string name) {
    // Copied before name is moved into the asset, since the handler at the end still needs it.
    const std::string shown = name.empty() ? "(unnamed)" : name;
    auto c = Asset::Make<AnimationController>(std::move(name));
    try {
        if (!json.is_object()) throw std::runtime_error("top level: expected an object");
        // Unknown top-level keys are refused, so a misspelled "clip" is reported instead of
        // silently leaving the controller without clips.
        for (const auto& [key, value] : json.items())
            if (key != "parameters" && key != "clips" && key != "layers")
                throw std::runtime_error(
                    fmt::format("top level: unknown key \"{0}\" (the keys are: parameters, clips, layers)", key));
        // A null value stands for an absent section. Build takes it as empty for parameters and
        // clips but refuses it for layers. It is static because section returns a reference.
        static const Json none;
        auto section = [&](const char* key) -> const Json& {
            auto it = json.find(key);
            return it == json.end() ? none : *it;
        };
        // Build reads straight from json here; the raw section members are filled only through
        // VisitFields.
        c->Build(section("parameters"), section("clips"), section("layers"));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fmt::format("Animation controller {0}: {1}", shown, e.what()));
    }
    return c;
}

// Visits the raw sections, not the built vectors. When a file is read, these have to be filled
// before OnLoaded can build anything from them.
void AnimationController::VisitFields(FieldVisitor& v) {
    v.Field("parameters", _parameterSection);
    v.Field("clips", _clipSection);
    v.Field("layers", _layerSection);
}

void AnimationController::OnLoaded() {
    try {
        Build(_parameterSection.Json, _clipSection.Json, _layerSection.Json);
    } catch (const AssetLoadError&) {
        // Passed on as it is, so an error that already is an AssetLoadError is not wrapped a
        // second time.
        throw;
    } catch (const std::runtime_error& e) {
        // Build's messages name only the place inside the file, so the asset's key is added here.
        throw AssetLoadError(Key(), e.what());
    }
}

// Starts from empty vectors, so a second call replaces the earlier content and makes pointers from
// ClipOf invalid. If it throws, the members keep whatever was built up to then; FromJson returns
// no controller in that case.
void AnimationController::Build(const Json& parameters, const Json& clips, const Json& layers) {
    Reader r;
    AnimationController* c = this;
    _parameters.clear();
    _clips.clear();
    _layers.clear();
    // Null is let through as an empty section: its size is 0, so the loop below does not run.
    if (!parameters.is_null() && !parameters.is_array()) r.Fail("parameters", "must be a list");
    if (!clips.is_null() && !clips.is_array()) r.Fail("clips", "must be a list");

    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string at = fmt::format("parameter {0}", i);
        AnimatorParameter p;
        p.Name = r.Text(parameters[i], "name", at);
        p.Id = AnimatorHash::Of(p.Name);
        p.Type = ParameterTypeOf(r, r.Text(parameters[i], "type", at), at);
        p.DefaultValue = r.Number(parameters[i], "default", at, 0);
        // Compares ids, not texts, so two different names with the same hash are refused as well.
        // It has to come before the push_back, or the parameter would find itself.
        if (c->ParameterIndex(p.Id) >= 0) r.Fail(at, fmt::format("the name \"{0}\" is used twice", p.Name));
        c->_parameters.push_back(std::move(p));
    }

    for (size_t i = 0; i < clips.size(); ++i) {
        const std::string at = fmt::format("clip {0}", i);
        std::vector<ClipTrack> tracks;
        std::string clipName = r.Text(clips[i], "name", at);
        ReadTracks(r, clips[i], fmt::format("clip \"{0}\"", clipName), tracks);
        // Clips are appended in file order, and that position is the index a state stores. A clip
        // without a "length" is given 0.
        c->_clips.emplace_back(clipName, std::move(tracks), r.Number(clips[i], "length", at, 0),
                               r.Flag(clips[i], "loop", at, false));
    }
    // Compares names from the front, so if two clips share a name the first one in the file is
    // used.
    auto clipIndex = [&](const std::string& clipName) {
        for (size_t i = 0; i < c->_clips.size(); ++i)
            if (c->_clips[i].Name() == clipName) return static_cast<int>(i);
        return -1;
    };

    // Layers are the one section that must be there: null, a non-list and an empty list all fail.
    if (!layers.is_array() || layers.empty()) r.Fail("layers", "a controller needs at least one layer");
    for (size_t li = 0; li < layers.size(); ++li) {
        const Json& lj = layers[li];
        AnimatorLayerData layer;
        layer.Name = r.Text(lj, "name", fmt::format("layer {0}", li), "");
        const std::string lat = fmt::format("layer \"{0}\"", layer.Name);
        // The first layer gets weight 1 whatever the file says, as there is no layer before it to
        // lie over; a "weight" of 0.5 there is ignored.
        layer.Weight = li == 0 ? 1.0f : r.Number(lj, "weight", lat, 1);
        const Json& states = r.Member(lj, "states", lat);
        if (!states.is_array() || states.empty()) r.Fail(lat, "a layer needs at least one state");
        // Every state of the layer is read before any transition, so that a transition can lead to
        // a state further down the list.
        for (const Json& sj : states) {
            AnimatorStateData state;
            state.Name = r.Text(sj, "name", lat);
            state.Id = AnimatorHash::Of(state.Name);
            // Compared by id, since StateIndex finds states by id and could not tell two equal
            // ones apart.
            for (auto& other : layer.States)
                if (other.Id == state.Id) r.Fail(lat, fmt::format("the state \"{0}\" is named twice", state.Name));
            // A state without a clip keeps Clip at -1, for which ClipOf returns null. A clip that
            // is named but unknown is an error.
            std::string clipName = r.Text(sj, "clip", lat, "");
            if (!clipName.empty()) {
                state.Clip = clipIndex(clipName);
                if (state.Clip < 0)
                    r.Fail(lat, fmt::format("state \"{0}\" plays the clip \"{1}\", which does not exist", state.Name,
                                            clipName));
            }
            state.Speed = r.Number(sj, "speed", lat, 1);
            layer.States.push_back(std::move(state));
        }
        // Throws for an unknown name instead of returning -1, so its result can be stored
        // unchecked. It searches layer.States as it is at the time of the call and is of use only
        // once that list is complete.
        auto stateIndex = [&](const std::string& stateName, const std::string& at) {
            for (size_t i = 0; i < layer.States.size(); ++i)
                if (layer.States[i].Name == stateName) return static_cast<int>(i);
            r.Fail(at, fmt::format("there is no state \"{0}\"", stateName));
        };
        // Serves both the transitions of a state and the any-state list of a layer; anyState only
        // decides whether "toSelf" is read. The order in the file is kept.
        auto readTransitions = [&](const Json& list, const std::string& at, bool anyState) {
            std::vector<StateTransition> out;
            for (const Json& tj : list) {
                StateTransition t;
                t.To = stateIndex(r.Text(tj, "to", at), at);
                // ExitTime stays unset when the member is missing or null, which is different from
                // an exit time of 0.
                if (auto it = tj.find("exitTime"); it != tj.end() && !it->is_null())
                    t.ExitTime = r.Number(tj, "exitTime", at, 0);
                t.Duration = r.Number(tj, "duration", at, 0);
                t.Offset = r.Number(tj, "offset", at, 0);
                // For a state's own transitions the && stops before Flag is called, so a "toSelf"
                // there is ignored whatever its value.
                t.bToSelf = anyState && r.Flag(tj, "toSelf", at, false);
                for (const Json& cj : r.List(tj, "conditions", at)) {
                    TransitionCondition cond;
                    std::string parameter = r.Text(cj, "parameter", at);
                    // Needs the finished parameter list, which is why parameters are built before
                    // layers.
                    cond.Parameter = c->ParameterIndex(AnimatorHash::Of(parameter));
                    if (cond.Parameter < 0) r.Fail(at, fmt::format("there is no parameter \"{0}\"", parameter));
                    const auto type = c->_parameters[static_cast<size_t>(cond.Parameter)].Type;
                    std::string mode = r.Text(cj, "mode", at, "");
                    cond.Threshold = r.Number(cj, "value", at, 0);
                    switch (type) {
                        case AnimatorParameterType::Trigger:
                            // "true" is tolerated although a trigger needs no mode; both spellings
                            // give If.
                            if (!mode.empty() && mode != "true")
                                r.Fail(at, fmt::format("the trigger \"{0}\" takes no mode", parameter));
                            cond.Mode = ConditionMode::If;
                            break;
                        case AnimatorParameterType::Bool:
                            // A bool condition without a mode waits for true.
                            if (mode.empty() || mode == "true")
                                cond.Mode = ConditionMode::If;
                            else if (mode == "false")
                                cond.Mode = ConditionMode::IfNot;
                            else
                                r.Fail(at, fmt::format("the bool \"{0}\" takes the mode true or false", parameter));
                            break;
                        case AnimatorParameterType::Int:
                        case AnimatorParameterType::Float:
                            // Numbers have no default mode, so leaving it out is refused. "equals"
                            // and "notEqual" pass only for an int: on a float parameter they end
                            // in the error below.
                            if (mode == "greater")
                                cond.Mode = ConditionMode::Greater;
                            else if (mode == "less")
                                cond.Mode = ConditionMode::Less;
                            else if (mode == "equals" && type == AnimatorParameterType::Int)
                                cond.Mode = ConditionMode::Equals;
                            else if (mode == "notEqual" && type == AnimatorParameterType::Int)
                                cond.Mode = ConditionMode::NotEqual;
                            else
                                r.Fail(at, fmt::format("\"{0}\" cannot be compared with the mode \"{1}\"", parameter,
                                                       mode));
                            break;
                    }
                    t.Conditions.push_back(cond);
                }
                // Tests whether an exit time is set, not its value, so a transition with
                // "exitTime": 0 and no conditions is accepted.
                if (t.Conditions.empty() && !t.ExitTime)
                    r.Fail(at, "a transition without conditions needs an exit time");
                out.push_back(std::move(t));
            }
            return out;
        };
        for (size_t si = 0; si < layer.States.size(); ++si) {
            const std::string at = fmt::format("{0}, state \"{1}\"", lat, layer.States[si].Name);
            // The same index fits both lists because the loop above added exactly one state for
            // each JSON entry, in order.
            layer.States[si].Transitions = readTransitions(r.List(states[si], "transitions", at), at, false);
        }
        layer.AnyStateTransitions = readTransitions(r.List(lj, "anyState", lat), lat + ", any state", true);
        std::string defaultState = r.Text(lj, "default", lat, "");
        // Without a "default" the layer starts in its first state, which exists because an empty
        // state list was refused above.
        layer.DefaultState = defaultState.empty() ? 0 : stateIndex(defaultState, lat);
        c->_layers.push_back(std::move(layer));
    }
}

// Also used while Build is still filling the list, to find duplicates; it then sees only the
// parameters added so far.
int AnimationController::ParameterIndex(int id) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].Id == id) return static_cast<int>(i);
    return -1;
}

int AnimationController::StateIndex(int layer, int id) const {
    // A layer out of range gives the same -1 as an unknown state, so callers cannot tell the two
    // apart.
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
    const auto& states = _layers[static_cast<size_t>(layer)].States;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].Id == id) return static_cast<int>(i);
    return -1;
}

// Null has three causes: a layer out of range, a state out of range, or a state without a clip.
// The -1 that StateIndex returns for an unknown state can therefore be passed straight in. The
// pointer leads into _clips and holds until the next Build.
const ProceduralClip* AnimationController::ClipOf(int layer, int state) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return nullptr;
    const auto& states = _layers[static_cast<size_t>(layer)].States;
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    int clip = states[static_cast<size_t>(state)].Clip;
    return clip < 0 ? nullptr : &_clips[static_cast<size_t>(clip)];
}

}  // namespace Engine
