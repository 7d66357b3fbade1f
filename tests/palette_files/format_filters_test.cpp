/*
 * Checks the file dialogs' filters against the format table, so that a row added to the table
 * cannot be left out of a dialog. The open dialog's patterns are compared with the rows' endings
 * in both directions, and the export list with the rows that have a Save. A last table pins the
 * texts of three formats' filters.
 */
#include "palette_files/format_filters.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "palette_files/format_table.h"
#include "palette_files/import_palette.h"

namespace {

// Splits at blanks, so that endings are compared as whole words: "*.s *.asm" gives "*.s" and
// "*.asm".
std::vector<std::string> PatternsOf(const std::string& patterns)
{
    std::istringstream words(patterns);
    std::vector<std::string> split;
    for (std::string pattern; words >> pattern;)
        split.push_back(pattern);
    return split;
}

// A new format cannot be read, yet missing from the open dialog.
TEST(FormatFilters, EveryEndingOfEveryReadFormatIsInTheOpenDialogOnce)
{
    const std::vector<FileFilter> filters = OpenPaletteFilters();
    const auto all = std::ranges::find(filters, "All palette files", &FileFilter::Description);
    ASSERT_NE(all, filters.end());
    const std::vector<std::string> patterns = PatternsOf(all->Pattern);
    for (const FormatRow& row : FormatTable()) {
        ASSERT_TRUE(row.Load);
        // A count of exactly one fails both for an ending left out and for one listed twice, as
        // two rows sharing an ending could cause.
        for (const std::string_view ending : row.Endings)
            EXPECT_EQ(std::ranges::count(patterns, "*" + std::string(ending)), 1) << row.Name << " " << ending;
    }
    // The other direction: without its star, "*.gpl" must be the ending ".gpl" of some row.
    for (const std::string& pattern : patterns) {
        EXPECT_TRUE(std::ranges::any_of(FormatTable(), [&](const FormatRow& row) {
            return std::ranges::find(row.Endings, std::string_view(pattern).substr(1)) != row.Endings.end();
        })) << pattern;
    }
}

// Nor written, yet missing from the export dialog.
TEST(FormatFilters, EveryWrittenFormatIsExportedOnceAndNoOtherIs)
{
    const std::vector<PaletteFormat> exported = ExportFormats();
    for (const FormatRow& row : FormatTable())
        EXPECT_EQ(std::ranges::count(exported, row.Format), row.Save ? 1 : 0) << row.Name;
    // GIMP's first: its colours read back as the same words.
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(exported.front(), PaletteFormat::Gpl);
}

// The source row tells the two filters apart: opening offers its four endings, exporting just
// "*.s".
TEST(FormatFilters, AnExportFilterHasTheEndingThatTheExportAdds)
{
    const struct {
        PaletteFormat Format;
        const char* Name;
        const char* Pattern;
        const char* ExportPattern;
    } cases[] = {
        {PaletteFormat::Source, "Assembler source", "*.s *.asm *.inc *.i", "*.s"},
        {PaletteFormat::Gpl, "GIMP palette", "*.gpl", "*.gpl"},
        {PaletteFormat::Riff, "RIFF palette", "*.pal", "*.pal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const FileFilter filter = DialogFilterOf(c.Format);
        EXPECT_EQ(filter.Description, c.Name);
        EXPECT_EQ(filter.Pattern, c.Pattern);
        const FileFilter exported = ExportFilterOf(c.Format);
        EXPECT_EQ(exported.Description, c.Name);
        EXPECT_EQ(exported.Pattern, c.ExportPattern);
    }
}

}  // namespace
