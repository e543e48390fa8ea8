/*
 * Keeps the debug console's containers in one ordered list and builds the options they hold. The
 * factory functions fill in the callbacks that fit an option's kind and leave the others empty, so
 * OptionKind tells a reader which ones apply. Containers() and Find() hand out the stored data
 * itself, not copies, so what they return must not be kept across Add(), Remove() or Reset().
 */
#include "Engine/Debug/ConsoleOptions.h"

#include <algorithm>
#include <utility>

namespace Engine {

ConsoleOption ConsoleOption::IntValue(std::string name, std::string category, std::function<int()> get,
                                      std::function<void(int)> set) {
    ConsoleOption o;
    o.Name = std::move(name);
    o.Category = std::move(category);
    o.OptionKind = Kind::Int;
    o.GetInt = std::move(get);
    o.SetInt = std::move(set);
    return o;
}

ConsoleOption ConsoleOption::ChoiceValue(std::string name, std::string category, std::vector<std::string> choices,
                                         std::function<int()> get, std::function<void(int)> set) {
    // A choice is stored as a whole number, so it reuses the GetInt and SetInt callbacks with an
    // index into Choices.
    ConsoleOption o = IntValue(std::move(name), std::move(category), std::move(get), std::move(set));
    o.OptionKind = Kind::Choice;
    o.Choices = std::move(choices);
    return o;
}

ConsoleOption ConsoleOption::ReadOnlyValue(std::string name, std::string category, std::function<std::string()> get) {
    ConsoleOption o;
    o.Name = std::move(name);
    o.Category = std::move(category);
    o.OptionKind = Kind::ReadOnly;
    o.GetText = std::move(get);
    return o;
}

ConsoleOption ConsoleOption::Action(std::string name, std::string category, std::function<void()> invoke) {
    ConsoleOption o;
    o.Name = std::move(name);
    o.Category = std::move(category);
    o.OptionKind = Kind::Action;
    o.Invoke = std::move(invoke);
    return o;
}

std::vector<ConsoleOptions::Container>& ConsoleOptions::Storage() {
    static std::vector<Container> containers;
    return containers;
}

void ConsoleOptions::Add(std::string name, std::vector<ConsoleOption> options) {
    auto& all = Storage();
    auto it = std::find_if(all.begin(), all.end(), [&](const Container& c) { return c.Name == name; });
    // Replacing in place keeps the container's position in the console; only a new name goes to
    // the end.
    if (it != all.end()) {
        it->Options = std::move(options);
        return;
    }
    all.push_back({std::move(name), std::move(options)});
}

void ConsoleOptions::Remove(const std::string& name) {
    std::erase_if(Storage(), [&](const Container& c) { return c.Name == name; });
}

const std::vector<ConsoleOptions::Container>& ConsoleOptions::Containers() { return Storage(); }

std::vector<std::string> ConsoleOptions::Categories(const Container& container) {
    std::vector<std::string> categories;
    // A linear search instead of a sorted set keeps the order of first appearance: members in B,
    // A, B give B, A.
    for (const ConsoleOption& o : container.Options)
        if (std::find(categories.begin(), categories.end(), o.Category) == categories.end())
            categories.push_back(o.Category);
    return categories;
}

// Containers are searched in list order and the first match wins, so a name used twice reaches the
// earlier member.
const ConsoleOption* ConsoleOptions::Find(const std::string& name) {
    for (const Container& c : Storage())
        for (const ConsoleOption& o : c.Options)
            if (o.Name == name) return &o;
    return nullptr;
}

bool ConsoleOptions::Invoke(const std::string& name) {
    const ConsoleOption* o = Find(name);
    // The first option of that name decides: a value, or an action with no function, gives false
    // and runs nothing.
    if (!o || o->OptionKind != ConsoleOption::Kind::Action || !o->Invoke) return false;
    // A copy: the action may replace the container that holds it.
    const std::function<void()> invoke = o->Invoke;
    invoke();
    return true;
}

void ConsoleOptions::Reset() { Storage().clear(); }

}  // namespace Engine
