// Libraries loaded while the program runs: a symbol of the version asked
// for, of any version when the library has not that one, and a failure
// that says what was missing.
#include <gtest/gtest.h>

#include <string>

#include "platform/shared_library.h"

namespace {

struct Library {
    explicit Library(const char* file) : handle(OpenLibrary(file)) {}
    ~Library() { CloseLibrary(handle); }
    void* handle;
};

TEST(SharedLibrary, FindsSymbolsOfTheVersionAskedForOrOfAny) {
    Library jpeg("libjpeg.so.62");
    ASSERT_NE(jpeg.handle, nullptr) << LibraryError();
    struct Case {
        const char* name;
        const char* version;
        bool found;
    };
    for (const Case& c :
         {Case{"jpeg_std_error", "LIBJPEG_6.2", true}, Case{"jpeg_std_error", "LIBJPEG_NONE", true},
          Case{"jpeg_std_error", nullptr, true},
          Case{"jpeg_no_such_function", "LIBJPEG_6.2", false}}) {
        void* symbol = LibrarySymbol(jpeg.handle, c.name, c.version);
        EXPECT_EQ(symbol != nullptr, c.found) << c.name << " " << (c.version ? c.version : "any");
        if (!c.found) {
            EXPECT_NE(std::string(LibraryError()).find(c.name), std::string::npos)
                << LibraryError();
        }
    }
}

TEST(SharedLibrary, AMissingLibraryIsNamedAndHasNoSymbols) {
    Library missing("libquillory-no-such-library.so");
    EXPECT_EQ(missing.handle, nullptr);
    EXPECT_NE(std::string(LibraryError()).find("libquillory-no-such-library.so"), std::string::npos)
        << LibraryError();
    void (*function)() = nullptr;
    EXPECT_FALSE(FindLibraryFunction(missing.handle, "jpeg_std_error", function));
}

}  // namespace
