#pragma once

#include <algorithm>
#include <array>
#include <vector>

namespace lullspan
{
// A list of pointers that may change while it is being iterated on the same
// thread. Each running iteration registers a cursor (the position it is at);
// removals move cursors so that nothing is skipped or visited twice, appends
// are seen by iterations that have not reached the end, and marking the list
// destroyed sets every cursor to destroyedMark so that iterations stop without
// touching the freed list.
//
// Not thread-safe: the cursor scheme guards against re-entrant changes only.
template <typename P>
class IterationSafeList
{
public:
    static constexpr int destroyedMark = -1000;

    IterationSafeList() = default;
    ~IterationSafeList() { markDestroyed(); }

    IterationSafeList (const IterationSafeList&) = delete;
    IterationSafeList& operator= (const IterationSafeList&) = delete;

    int size() const noexcept { return count; }
    bool isEmpty() const noexcept { return count <= 0; }
    P get (int index) const { return items[static_cast<std::size_t> (index)]; }

    int indexOf (P item) const noexcept
    {
        const auto it = std::find (items.begin(), items.end(), item);
        return it == items.end() ? -1 : static_cast<int> (it - items.begin());
    }

    bool contains (P item) const noexcept { return indexOf (item) >= 0; }

    // Appends unless present; returns true when appended.
    bool add (P item)
    {
        if (count < 0 || contains (item))
            return false;
        items.push_back (item);
        ++count;
        return true;
    }

    // Removes the first occurrence; returns true when it was present.
    bool remove (P item)
    {
        const int index = indexOf (item);
        if (index < 0)
            return false;
        removeAt (index);
        return true;
    }

    void removeAt (int index)
    {
        items.erase (items.begin() + index);
        --count;
        forEachCursor ([index] (int& c)
                       {
                           if (c >= index)
                               --c;
                       });
    }

    // Calls f (item) for every item in order; survives changes made by f.
    // Returns false when the list was destroyed during a call (the owner is
    // gone then and must not be touched).
    template <typename F>
    bool forEach (F&& f)
    {
        int cursor = 0;
        registerCursor (&cursor);
        const CursorGuard guard { this, &cursor };
        while (cursor < count)
        {
            f (items[static_cast<std::size_t> (cursor)]);
            if (cursor == destroyedMark)
                return false;
            ++cursor;
        }
        return true;
    }

    void registerCursor (int* cursor)
    {
        if (inlineCount < inlineCursors.size())
            inlineCursors[inlineCount++] = cursor;
        else
            overflow.push_back (cursor);
    }

    void unregisterCursor (int* cursor) noexcept
    {
        for (std::size_t i = 0; i < inlineCount; ++i)
        {
            if (inlineCursors[i] == cursor)
            {
                inlineCursors[i] = inlineCursors[--inlineCount];
                if (! overflow.empty())
                {
                    inlineCursors[inlineCount++] = overflow.back();
                    overflow.pop_back();
                }
                return;
            }
        }
        const auto it = std::find (overflow.begin(), overflow.end(), cursor);
        if (it != overflow.end())
            overflow.erase (it);
    }

    // Ends every running iteration; the list is unusable afterwards.
    void markDestroyed() noexcept
    {
        count = destroyedMark;
        forEachCursor ([] (int& c) { c = destroyedMark; });
        inlineCount = 0;
        overflow.clear();
    }

private:
    // Unregisters a cursor when its iteration ends, also by an exception;
    // a list that was destroyed meanwhile is not touched.
    struct CursorGuard
    {
        IterationSafeList* list;
        int* cursor;
        ~CursorGuard()
        {
            if (*cursor != destroyedMark)
                list->unregisterCursor (cursor);
        }
    };

    template <typename F>
    void forEachCursor (F&& f)
    {
        for (std::size_t i = 0; i < inlineCount; ++i)
            f (*inlineCursors[i]);
        for (auto* c : overflow)
            f (*c);
    }

    std::vector<P> items;
    int count = 0;
    // Eight nested iterations need no allocation.
    std::array<int*, 8> inlineCursors {};
    std::size_t inlineCount = 0;
    std::vector<int*> overflow;
};
} // namespace lullspan
