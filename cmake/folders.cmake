# The tree's folders, which the tree's checks read: the README's names of
# files, the version's one place, and clang-tidy's header filter.
set(tree_folders .ci bench cmake debian docs examples launch man scripts src tests)
