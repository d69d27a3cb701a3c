#pragma once
#include <QtGlobal>

#include <functional>
#include <utility>

// A read-only table that its owner fills on the first read, not when the owner is made: the
// icon tables cost more to build than opening the start window, and the start shows none of
// them. Reads look like reads of the list itself (size, at, value, [], range-for).
template <typename List>
class FilledOnFirstRead
{
public:
    // `fill` stores the table with set(); it runs once, before the first read.
    explicit FilledOnFirstRead(std::function<void()> fill) : pFill(std::move(fill)) {}
    // The fill function usually holds its owner's address: a copy would fill the wrong owner.
    FilledOnFirstRead(const FilledOnFirstRead &) = delete;
    FilledOnFirstRead &operator=(const FilledOnFirstRead &) = delete;

    const List &list() const
    {
        if (!pFilled) {
            pFilled = true; // a read during the filling sees the table as it is so far
            pFill();
        }
        return pList;
    }
    operator const List &() const { return list(); }
    qsizetype size() const { return list().size(); }
    decltype(auto) at(qsizetype i) const { return list().at(i); }
    decltype(auto) operator[](qsizetype i) const { return list()[i]; }
    auto value(qsizetype i) const { return list().value(i); }
    auto begin() const { return list().begin(); }
    auto end() const { return list().end(); }

    // Stores the table (also a rebuilt one); no filling happens after this.
    void set(List list)
    {
        pList = std::move(list);
        pFilled = true;
    }
    bool isFilled() const { return pFilled; }

private:
    std::function<void()> pFill;
    mutable List pList;
    mutable bool pFilled = false;
};
