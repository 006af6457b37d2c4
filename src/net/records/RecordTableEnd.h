// Ends one expansion of the record table: undefines the field macros its includer defined.
// Deliberately without an include guard, since every expansion includes it.

#undef BS_RECORD
#undef BS_FIELD
#undef BS_TEXT
#undef BS_ARRAY
#undef BS_ARRAY_REC
#undef BS_REC
#undef BS_TAIL_IF
