#pragma once
// The single-instance base of every solitaire controller: `class X : public Singleton<X>`, reached as
// `X::Instance(engine())` (never created on demand). See common/single_instance.h for the rules of
// IsPersistence and of duplicates.

#include "common/single_instance.h"

namespace Games::solitaire {

template <class T>
using Singleton = Games::SingleInstance<T>;

}  // namespace Games::solitaire
