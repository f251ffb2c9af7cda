#pragma once

#include <QCoreApplication>

namespace corvane {

// The one T of the program that lives from its first use until the
// application object goes: for what is worked out once a run and kept
// (pictures, fonts), freed while the window system that made it is still
// there.
template <class T>
T& KeptForTheRun() {
    static T* kept = nullptr;
    if (!kept) {
        kept = new T;
        qAddPostRoutine([] {
            delete kept;
            kept = nullptr;
        });
    }
    return *kept;
}

}  // namespace corvane
