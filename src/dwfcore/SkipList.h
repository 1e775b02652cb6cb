#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "dwfcore/Comparator.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Memory.h"
#include "dwfcore/SkipListLevels.h"
#include "platform/source_location.h"

namespace DWFCore {

/// The engine's ordered map: unique keys in ascending order, found in logarithmic time.
///
///     DWFStringKeySkipList<std::unique_ptr<DWFClass>> classes;
///     classes.insert(added->id(), std::move(added), false);
///     if (auto* found = classes.find(u"wall")) …
///     for (auto& [id, each] : classes) …
///
/// An empty list allocates nothing and an entry is one allocation. An entry stays where it is until
/// it is erased, and so do the iterators on it. What a plain pointer points to is never deleted.
/// A value is destroyed only after it has left the list, so its destructor may use the list.
/// When memory runs out, `DWFMemoryException` is thrown and the list is as it was.
template <class K, class V, class Equal = tDWFCompareEqual<K>, class Less = tDWFCompareLess<K>>
class DWFSkipList {
    struct Node;

    template <class Item>
    class BasicPosition;
    template <class Value>
    class BasicIterator;

public:
    /// What a lookup takes: for text keys, any kind of wide text.
    using Operand = typename Less::Operand;

    struct Entry {
        const K key;
        V value;
    };

    /// Standard forward iterators; the default one is `end()`.
    using Position = BasicPosition<Entry>;
    using ConstPosition = BasicPosition<const Entry>;

    using Iterator = BasicIterator<V>;
    using ConstIterator = BasicIterator<const V>;

    DWFSkipList() noexcept = default;
    DWFSkipList(DWFSkipList&& other) noexcept { swap(other); }
    DWFSkipList& operator=(DWFSkipList&& other) noexcept {
        DWFSkipList(std::move(other)).swap(*this);
        return *this;
    }
    ~DWFSkipList() { clear(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void clear() noexcept {
        Node* node = heads()[0];
        first_ = nullptr;
        header_.reset();
        size_ = 0;
        while (node) Destroy(std::exchange(node, node->next()[0]));
    }

    /// The stored value, or null.
    V* find(Operand key) { return ValueOf(_search(key)); }
    const V* find(Operand key) const { return ValueOf(_search(key)); }

    /// A copy of the stored value, or `V()`: for a list of pointers, the pointer or null.
    V lookup(Operand key) const {
        const V* const found = find(key);
        return found ? *found : V();
    }

    /// True when an entry was added. An existing one is overwritten, key included, if `replace`;
    /// otherwise nothing is moved from the arguments.
    template <class Key = K, class Value = V>
    bool insert(Key&& key, Value&& value, bool replace = true) {
        const auto make = [&] {
            return Entry{K(std::forward<Key>(key)), V(std::forward<Value>(value))};
        };
        Path path;
        Node* const present = _search(key, &path);
        if (!present) {
            link(path, make, kNoNode);
        } else if (replace) {
            Overwrite(present->entry, K(std::forward<Key>(key)), std::forward<Value>(value));
        }
        return !present;
    }

    /// The value under `key`, added as `V()` if there is none.
    template <class Key = K>
    V& findOrInsert(Key&& key, const char16_t* noMemory = kNoNode) {
        const auto make = [&] { return Entry{K(std::forward<Key>(key)), V()}; };
        Path path;
        Node* const present = _search(key, &path);
        return (present ? present : link(path, make, noMemory))->entry.value;
    }

    /// False when there was no such entry.
    bool erase(Operand key) {
        Path path;
        Node* const node = _search(key, &path);
        if (!node) return false;

        for (std::size_t level = 0; level < height() && *path[level] == node; ++level) {
            *path[level] = node->next()[level];
        }
        while (height() > 1 && !header_->heads[height() - 1]) --header_->height;
        --size_;
        Destroy(node);
        return true;
    }

    /// The entry at a position in key order, reached by walking. Throws `DWFOverflowException`.
    const K& key(std::uint64_t index) const { return entryAt(index).key; }
    V& value(std::uint64_t index) { return entryAt(index).value; }
    const V& value(std::uint64_t index) const { return entryAt(index).value; }

    Position begin() { return Position(heads()[0]); }
    ConstPosition begin() const { return ConstPosition(heads()[0]); }
    Position end() { return {}; }
    ConstPosition end() const { return {}; }

    /// The place of the entry with this very key, or `end()`.
    Position position(Operand key) { return Position(_search(key)); }
    ConstPosition position(Operand key) const { return ConstPosition(_search(key)); }

    std::unique_ptr<Iterator> iterator() { return makeIterator<Iterator>(begin()); }
    std::unique_ptr<ConstIterator> constIterator() const {
        return makeIterator<ConstIterator>(begin());
    }

    /// From the entry of `key` through all greater ones; empty when there is no such entry.
    std::unique_ptr<Iterator> iterator(Operand key) {
        return makeIterator<Iterator>(position(key));
    }
    std::unique_ptr<ConstIterator> constIterator(Operand key) const {
        return makeIterator<ConstIterator>(position(key));
    }

private:
    static constexpr const char16_t* kNoNode = u"Failed to allocate node";

    /// Most lists never grow past this. They stay plain linked lists, without a header.
    static constexpr std::size_t kShortList = 8;

    /// The entry is followed, in the same allocation, by one link for each level of the node.
    struct alignas(void*) alignas(Entry) Node {
        Node** next() { return reinterpret_cast<Node**>(this + 1); }
        Entry entry;
    };

    struct Header {
        std::array<Node*, DWFSkipListLevels::kMaxHeight> heads{};
        std::size_t height = 1;
        DWFSkipListLevels levels;
    };

    /// For each level, the link that leads to the first node not less than a key.
    using Path = std::array<Node**, DWFSkipListLevels::kMaxHeight>;

    static V* ValueOf(Node* node) { return node ? &node->entry.value : nullptr; }

    static void Destroy(Node* node) noexcept {
        node->~Node();
        ::operator delete(node);
    }

    static void Overwrite(Entry& entry, K key, V value) noexcept {
        [[maybe_unused]] const V outgoing = std::move(entry.value);
        entry.~Entry();
        new (&entry) Entry{std::move(key), std::move(value)};
    }

    Node** heads() const { return header_ ? header_->heads.data() : const_cast<Node**>(&first_); }
    std::size_t height() const { return header_ ? header_->height : 1; }

    Node* _search(Operand key, Path* path = nullptr) const {
        Node** links = heads();
        Node* stop = nullptr;  // Known from the level above not to be less.
        std::size_t level = height();
        do {
            --level;
            while (links[level] != stop && Less()(links[level]->entry.key, key)) {
                links = links[level]->next();
            }
            stop = links[level];
            if (path) (*path)[level] = &links[level];
        } while (level > 0);
        return stop && Equal()(stop->entry.key, key) ? stop : nullptr;
    }

    /// The number of levels for a new node.
    std::size_t _random() { return header_ ? header_->levels.draw() : 1; }

    /// A failure names the operation that `noMemory` was made in.
    template <class MakeEntry>
    Node* link(Path& path, const MakeEntry& make, const AllocationFailure& noMemory) {
        if (!header_ && size_ == kShortList) {
            header_ = allocate<Header>({u"Failed to allocate header node", noMemory.place});
            header_->heads[0] = std::exchange(first_, nullptr);
            if (path[0] == &first_) path[0] = heads();
        }
        const std::size_t levels = _random();

        const auto release = [](void* unused) { ::operator delete(unused); };
        const std::size_t bytes = sizeof(Node) + levels * sizeof(void*);
        std::unique_ptr<void, decltype(release)> memory(
            allocating(noMemory, [bytes] { return ::operator new(bytes); }), release);
        Node* const node = new (memory.get()) Node{make()};
        static_cast<void>(memory.release());

        for (; height() < levels; ++header_->height) path[height()] = &header_->heads[height()];
        for (std::size_t level = 0; level < levels; ++level) {
            node->next()[level] = std::exchange(*path[level], node);
        }
        ++size_;
        return node;
    }

    /// A failure names the operation that called it.
    Entry& entryAt(std::uint64_t index,
                   platform::SourceLocation place = platform::SourceLocation::current()) const {
        if (index >= size_) throw DWFOverflowException(u"Index exceeds list size", place);
        return *std::next(Position(heads()[0]), static_cast<std::ptrdiff_t>(index));
    }

    void swap(DWFSkipList& other) noexcept {
        std::swap(first_, other.first_);
        std::swap(header_, other.header_);
        std::swap(size_, other.size_);
    }

    Node* first_ = nullptr;  ///< Stands in for the header until there is one.
    std::unique_ptr<Header> header_;
    std::size_t size_ = 0;
};

template <class K, class V, class Equal, class Less>
template <class Item>
class DWFSkipList<K, V, Equal, Less>::BasicPosition {
public:
    using iterator_category = std::forward_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = Entry;
    using pointer = Item*;
    using reference = Item&;

    BasicPosition() = default;
    explicit BasicPosition(Node* node) : node_(node) {}

    Item& operator*() const { return node_->entry; }
    Item* operator->() const { return &node_->entry; }
    BasicPosition& operator++() {
        node_ = node_->next()[0];
        return *this;
    }
    BasicPosition operator++(int) { return BasicPosition(std::exchange(node_, node_->next()[0])); }
    bool operator==(const BasicPosition&) const = default;

private:
    Node* node_ = nullptr;
};

/// Must not be used once the entry it stands on is gone.
template <class K, class V, class Equal, class Less>
template <class Value>
class DWFSkipList<K, V, Equal, Less>::BasicIterator final : public DWFKVIterator<K, Value> {
public:
    using Start = std::conditional_t<std::is_const_v<Value>, ConstPosition, Position>;

    explicit BasicIterator(Start first = {}) : first_(first), current_(first) {}

    void reset() override { current_ = first_; }
    bool valid() const override { return current_ != Start(); }
    bool next() override { return valid() && ++current_ != Start(); }

    const K& key() override {
        if (!valid()) throw DWFIllegalStateException(u"Cannot get key from iterator");
        return current_->key;
    }

    Value& value() override {
        if (!valid()) throw DWFIllegalStateException(u"Cannot get value from iterator");
        return current_->value;
    }

private:
    Start first_;
    Start current_;
};

/// Keeps its own copy of every key.
template <class V>
using DWFStringKeySkipList = DWFSkipList<DWFString, V>;

/// Keeps the caller's pointer as the key: the text must stay alive and unchanged while listed.
template <class V>
using DWFWCharKeySkipList =
    DWFSkipList<const char16_t*, V, tDWFWCharCompareEqual, tDWFWCharCompareLess>;

}  // namespace DWFCore
