#pragma once
// Handlers by name.
//
// A component class that receives messages by name (notifications of the bus,
// platform messages sent to an object) exposes one static table per class:
// name -> member function. Tables chain to the table of the base class, so a
// derived class answers its base's names too. The lookup walks the chain and
// compares names; tables are small, so a flat list is enough.
//
//   const zx::MessageTable* Foo::GetMessageTable() const {
//       static const zx::MessageTable table = zx::MakeMessageTable<Foo, Notification>(
//           Bar::GetMessageTable(), {{"NTF_A", &Foo::NTF_A}, {"NTF_B", &Foo::NTF_B}});
//       return &table;
//   }

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zx {

class Component;

/// Base of every message argument (the game's notification derives from it).
class Message {
public:
    virtual ~Message() = default;
};

using MessageHandler = std::function<void(Component&, const Message*)>;

struct MessageTable {
    const MessageTable* base = nullptr;
    std::vector<std::pair<std::string, MessageHandler>> handlers;

    /// The handler for `name` in this table or one of its bases, or nullptr.
    const MessageHandler* Find(std::string_view name) const {
        for (const MessageTable* t = this; t != nullptr; t = t->base) {
            for (const auto& [handlerName, handler] : t->handlers) {
                if (handlerName == name) {
                    return &handler;
                }
            }
        }
        return nullptr;
    }
};

/// One entry of a table: a name and a member function that takes the message or nothing.
template <class T, class M>
struct MessageEntry {
    std::string name;
    MessageHandler handler;

    MessageEntry(std::string n, void (T::*method)(const M&)) : name(std::move(n)) {
        handler = [method](Component& c, const Message* m) {
            if (m != nullptr) {
                (static_cast<T&>(c).*method)(static_cast<const M&>(*m));
            } else {
                (static_cast<T&>(c).*method)(M{});
            }
        };
    }
    MessageEntry(std::string n, void (T::*method)()) : name(std::move(n)) {
        handler = [method](Component& c, const Message*) { (static_cast<T&>(c).*method)(); };
    }
};

template <class T, class M>
MessageTable MakeMessageTable(const MessageTable* base,
                              std::initializer_list<MessageEntry<T, M>> entries) {
    MessageTable table;
    table.base = base;
    for (const auto& e : entries) {
        table.handlers.emplace_back(e.name, e.handler);
    }
    return table;
}

}  // namespace zx
