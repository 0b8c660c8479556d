// Backup and restore of a data folder of realistic size: a 16 MiB database
// and 400 images of 64 KiB.
#include "fixtures.hpp"
#include "services/backup/backup_archive.hpp"
#include "services/backup/backup_restore.hpp"
#include "support/temp_dir.hpp"

#include <benchmark/benchmark.h>
#include <random>

namespace fs = std::filesystem;
using namespace corvanta::backup;

namespace {

// Restore needs a live database to put into its restoring state; none is open here, so entering
// succeeds at once.
struct NoPool : LiveDatabase {
    corvanta::Status enter_restoring_state() override { return {}; }
    void leave_restoring_state() override {}
};

void fill_large(const fs::path& data)
{
    // 4000 rows of 4000 equal characters and 64 random bytes make about 16 MB, most of it easy to
    // compress.
    testing::run_sql(data / "corvanta-db.data", "CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 4000) "
        "INSERT INTO t SELECT printf('%.4000c', 'x') || randomblob(64) FROM n;");
    // The fixed seed gives the same image bytes in each run, so timings compare.
    std::mt19937 random(7);
    std::string image(64 * 1024, '\0');
    for (int i = 0; i < 400; ++i) {
        for (auto& byte : image)
            byte = char(random()); // PNG data is already compressed
        // i % 40 spreads the images over 40 folders of ten: image 43 goes to folder 3.
        corvanta::testing::write_file(data / "clipboard-images" / std::to_string(i % 40) / (std::to_string(i) + ".png"), image);
    }
}

void BM_CreateBackupWithImages(benchmark::State& state)
{
    corvanta::testing::TempDir data;
    fill_large(data.path());
    for (auto _ : state) {
        auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
        if (!archive)
            state.SkipWithError(archive.error().message.c_str());
    }
}
BENCHMARK(BM_CreateBackupWithImages)->Unit(benchmark::kMillisecond);

void BM_RestoreBackupWithImages(benchmark::State& state)
{
    corvanta::testing::TempDir data;
    fill_large(data.path());
    auto archive = create_backup_zip(data.path(), ImageInclusion::Include);
    // The archive moves out of the data folder that the restore works on. The new place is beside
    // the temporary folder and not in it, so it is removed by hand at the end.
    auto upload = fs::path(data.path()).parent_path() / (data.path().filename().string() + "-upload.zip");
    fs::rename(*archive, upload);
    NoPool pool;
    for (auto _ : state) {
        auto restored = restore_backup(data.path(), upload, PreRestoreBackup::Skip, pool);
        if (!restored)
            state.SkipWithError(restored.error().message.c_str());
    }
    fs::remove(upload);
}
BENCHMARK(BM_RestoreBackupWithImages)->Unit(benchmark::kMillisecond);

}
