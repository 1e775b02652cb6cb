#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "dwfcore/SkipList.h"
#include "platform/source_location.h"

namespace DWFCore {

/// A map on two keys: the first selects a chain, which maps the second to a value.
///
///     for (auto& [category, chain] : properties) {
///         for (auto& [name, property] : chain) …
///     }
///
/// A chain that is emptied entry by entry stays. All else is as in `DWFSkipList`, except that the
/// list must not change while an iterator is in use.
template <class K1, class K2, class V, class Equal1 = tDWFCompareEqual<K1>,
          class Equal2 = tDWFCompareEqual<K2>, class Less1 = tDWFCompareLess<K1>,
          class Less2 = tDWFCompareLess<K2>>
class DWFChainedSkipList {
public:
    using Chain = DWFSkipList<K2, V, Equal2, Less2>;

private:
    using Chains = DWFSkipList<K1, Chain, Equal1, Less1>;
    using Operand1 = typename Chains::Operand;
    using Operand2 = typename Chain::Operand;

    /// Walks one chain, or all of them, giving second keys and values.
    template <class Value, class ChainPosition, class ChainIterator>
    class BasicIterator final : public DWFKVIterator<K2, Value> {
    public:
        explicit BasicIterator(ChainIterator oneChain) : entries_(oneChain) {}
        explicit BasicIterator(ChainPosition firstChain) : firstChain_(firstChain) { reset(); }

        void reset() override {
            if (!firstChain_) return entries_->reset();
            chain_ = *firstChain_;
            enterNextFilledChain();
        }

        bool valid() const override { return entries_ && entries_->valid(); }

        bool next() override {
            if (entries_ && !entries_->next() && firstChain_) {
                ++chain_;
                enterNextFilledChain();
            }
            return valid();
        }

        const K2& key() override { return entries().key(); }
        Value& value() override { return entries().value(); }

    private:
        void enterNextFilledChain() {
            entries_.reset();
            while (chain_ != ChainPosition() && chain_->value.empty()) ++chain_;
            if (chain_ != ChainPosition()) entries_.emplace(chain_->value.begin());
        }

        /// A failure names the operation that called it.
        ChainIterator& entries(
            platform::SourceLocation place = platform::SourceLocation::current()) {
            if (!entries_) throw DWFDoesNotExistException(u"No more elements", place);
            return *entries_;
        }

        std::optional<ChainPosition> firstChain_;  ///< Only when walking all chains.
        ChainPosition chain_;
        std::optional<ChainIterator> entries_;
    };

public:
    using Iterator = BasicIterator<V, typename Chains::Position, typename Chain::Iterator>;
    using ConstIterator =
        BasicIterator<const V, typename Chains::ConstPosition, typename Chain::ConstIterator>;

    /// As `DWFSkipList::insert`, in the chain of `key1`, which is made if need be.
    template <class Key1 = K1, class Key2 = K2, class Value = V>
    bool insert(Key1&& key1, Key2&& key2, Value&& value, bool replace = true) {
        return chains_.findOrInsert(std::forward<Key1>(key1), u"Failed to allocate chain")
            .insert(std::forward<Key2>(key2), std::forward<Value>(value), replace);
    }

    /// The chain of `key1`, or null.
    Chain* chain(Operand1 key1) { return chains_.find(key1); }
    const Chain* chain(Operand1 key1) const { return chains_.find(key1); }

    /// The stored value, or null.
    V* find(Operand1 key1, Operand2 key2) {
        return inChain(chain(key1), [&](Chain& found) { return found.find(key2); });
    }
    const V* find(Operand1 key1, Operand2 key2) const {
        return inChain(chain(key1), [&](const Chain& found) { return found.find(key2); });
    }

    bool erase(Operand1 key1, Operand2 key2) {
        return inChain(chain(key1), [&](Chain& found) { return found.erase(key2); });
    }

    /// Removes a whole chain.
    bool erase(Operand1 key1) { return chains_.erase(key1); }
    void clear() noexcept { chains_.clear(); }

    std::size_t size(Operand1 key1) const {
        return inChain(chain(key1), [](const Chain& found) { return found.size(); });
    }

    /// Adds up the chains.
    std::size_t size() const {
        std::size_t total = 0;
        for (const auto& each : chains_) total += each.value.size();
        return total;
    }

    auto begin() { return chains_.begin(); }
    auto begin() const { return chains_.begin(); }
    auto end() { return chains_.end(); }
    auto end() const { return chains_.end(); }

    /// Every entry, by first key and then by second.
    std::unique_ptr<Iterator> iterator() { return makeIterator<Iterator>(begin()); }
    std::unique_ptr<ConstIterator> constIterator() const {
        return makeIterator<ConstIterator>(begin());
    }

    /// One chain; null when `key1` has none.
    std::unique_ptr<Iterator> iterator(Operand1 key1) { return walk<Iterator>(chain(key1)); }
    std::unique_ptr<ConstIterator> constIterator(Operand1 key1) const {
        return walk<ConstIterator>(chain(key1));
    }

    /// One chain from `key2` on, as in `DWFSkipList::iterator`; null when `key1` has no chain.
    std::unique_ptr<Iterator> iterator(Operand1 key1, Operand2 key2) {
        return walk<Iterator>(chain(key1), &key2);
    }
    std::unique_ptr<ConstIterator> constIterator(Operand1 key1, Operand2 key2) const {
        return walk<ConstIterator>(chain(key1), &key2);
    }

private:
    /// What `work` makes of a chain; null, false or zero without one.
    template <class AnyChain, class Work>
    static auto inChain(AnyChain* found, const Work& work) {
        return found ? work(*found) : decltype(work(*found))();
    }

    template <class Result, class AnyChain>
    static std::unique_ptr<Result> walk(AnyChain* found,
                                        const std::remove_reference_t<Operand2>* from = nullptr) {
        using Entries = std::conditional_t<std::is_const_v<AnyChain>, typename Chain::ConstIterator,
                                           typename Chain::Iterator>;
        if (!found) return nullptr;
        return makeIterator<Result>(Entries(from ? found->position(*from) : found->begin()));
    }

    Chains chains_;
};

template <class V>
using DWFStringKeyChainedSkipList = DWFChainedSkipList<DWFString, DWFString, V>;

}  // namespace DWFCore
