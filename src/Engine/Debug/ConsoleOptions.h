#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// One member of an options container as the debug console shows it: an editable value (a whole number, a text or
// a choice from a list), a value it only shows, or an action behind a button. Each member names its category; the
// console groups members by it, in the order they were added.
struct ConsoleOption {
    enum class Kind { Int, Text, Choice, ReadOnly, Action };

    std::string Name;
    std::string Category;
    Kind OptionKind = Kind::Action;
    // Int: the value. Choice: the index into Choices.
    std::function<int()> GetInt;
    std::function<void(int)> SetInt;
    // Text and ReadOnly: the value as shown.
    std::function<std::string()> GetText;
    std::function<void(const std::string&)> SetText;
    std::vector<std::string> Choices;
    // Action: what the button does.
    std::function<void()> Invoke;

    static ConsoleOption IntValue(std::string name, std::string category, std::function<int()> get,
                                  std::function<void(int)> set);
    static ConsoleOption ChoiceValue(std::string name, std::string category, std::vector<std::string> choices,
                                     std::function<int()> get, std::function<void(int)> set);
    static ConsoleOption ReadOnlyValue(std::string name, std::string category, std::function<std::string()> get);
    static ConsoleOption Action(std::string name, std::string category, std::function<void()> invoke);
};

// The options containers the debug console lists. Any layer can add one (the game adds its debug options once
// the first scene has loaded); a reset empties the list.
class ConsoleOptions {
public:
    struct Container {
        std::string Name;
        std::vector<ConsoleOption> Options;
    };

    // Adds a container, or replaces the one of the same name.
    static void Add(std::string name, std::vector<ConsoleOption> options);
    static void Remove(const std::string& name);
    static const std::vector<Container>& Containers();
    // The categories of a container's members, each once, in the order of their first member.
    static std::vector<std::string> Categories(const Container& container);
    // The member `name` of any container, or null.
    static const ConsoleOption* Find(const std::string& name);
    // Runs the action `name`; false when there is no such action.
    static bool Invoke(const std::string& name);

    static void Reset();

private:
    static std::vector<Container>& Storage();
};

}  // namespace Engine
