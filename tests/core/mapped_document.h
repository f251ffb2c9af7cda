#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/fill_source.h"
#include "core/mapped_source.h"
#include "core/piece_tree.h"

namespace corvane::test {

// A file opened as a document too large for memory: mapped, its holes
// fills of zeros, in a piece tree. Empty (no tree) when it cannot be.
struct MappedDocument {
    explicit MappedDocument(const std::string& path) {
        int err = 0;
        std::optional<MappedFile> file = MappedFile::Open(path, &err);
        if (!file) {
            ADD_FAILURE() << path << ": " << err;
            return;
        }
        source = std::make_unique<CMappedSource>(std::move(*file));
        tree = CPieceTree::FromPieces(source->Pieces(zeros));
        EXPECT_TRUE(tree);
    }

    std::unique_ptr<CMappedSource> source;
    CFillSource zeros{0};
    std::optional<CPieceTree> tree;
};

}  // namespace corvane::test
