// Install step: puts a fresh, empty database file into the program folder,
// but only when the folder holds no database file yet (in any letter case),
// so that reinstalling never touches the teacher's data.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

static const char *const kDatabaseName = "VLRdatabase5.rsd";

static std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: velmora_makedb PROGRAM_FOLDER SCHEMA_FILE\n";
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
        if (lower(entry.path().filename().string()) == lower(kDatabaseName)) {
            std::cout << "Keeping the existing database file " << entry.path() << "\n";
            return 0;
        }
    }

    std::ifstream in(argv[2]);
    if (!in) {
        std::cerr << "Cannot read the schema " << argv[2] << "\n";
        return 1;
    }
    std::stringstream schema;
    schema << in.rdbuf();

    // Built under a temporary name and renamed when complete, so a failed
    // install never leaves a half-made database file behind.
    const fs::path temp = folder / (std::string(kDatabaseName) + ".new");
    fs::remove(temp, ec);
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char *error = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, schema.str().c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::cerr << "Cannot create the database file: " << (error ? error : sqlite3_errmsg(db)) << "\n";
        sqlite3_free(error);
        sqlite3_close(db);
        fs::remove(temp, ec);
        return 1;
    }
    sqlite3_close(db);
    fs::rename(temp, folder / kDatabaseName, ec);
    if (ec) {
        std::cerr << "Cannot put the database file in place: " << ec.message() << "\n";
        return 1;
    }
    std::cout << "Created a new database file " << (folder / kDatabaseName) << "\n";
    return 0;
}
