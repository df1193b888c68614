#pragma once
// Makes a doubly linked list behave as a ring.

#include <list>

namespace Games::Ludo {

struct CircularLinkedList {
    // The node after `node`, or the first node when `node` is the last.
    template <class T>
    static typename std::list<T>::iterator NextOrFirst(std::list<T>& list,
                                                       typename std::list<T>::iterator node) {
        if (list.empty()) return list.end();
        auto next = std::next(node);
        return next == list.end() ? list.begin() : next;
    }
    // The node before `node`, or the last node when `node` is the first.
    template <class T>
    static typename std::list<T>::iterator PreviousOrLast(std::list<T>& list,
                                                          typename std::list<T>::iterator node) {
        if (list.empty()) return list.end();
        return node == list.begin() ? std::prev(list.end()) : std::prev(node);
    }
};

}  // namespace Games::Ludo
