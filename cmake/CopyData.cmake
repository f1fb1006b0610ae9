# Lays out data/bin and data/common in the installation tree. The language files under
# data/common/lang and the tip files under data/common/help are kept in UTF-8 for review and
# converted to CP936 by their own build rules, so they are not copied here; nor are the INI texts
# of binary data files (*.ini.txt), the field texts of binary workpiece, fixture and tool files
# (*.wp.txt, *.fx.txt, *.ct.txt, written by fields2bin), nor the UTF-8 sources of other CP936
# text files (*.utf8, converted by kt_cp936_files).
file(COPY ${SRC}/bin/ DESTINATION ${DST}/bin PATTERN ".keep" EXCLUDE PATTERN "*.ini.txt" EXCLUDE
  PATTERN "*.utf8" EXCLUDE PATTERN "*.wp.txt" EXCLUDE PATTERN "*.fx.txt" EXCLUDE PATTERN "*.ct.txt" EXCLUDE)
file(COPY ${SRC}/common/ DESTINATION ${DST}/common PATTERN ".keep" EXCLUDE REGEX "/lang/[^/]*\\.ini$" EXCLUDE
  REGEX "/help/[^/]*\\.tip$" EXCLUDE PATTERN "*.utf8" EXCLUDE PATTERN "*.wp.txt" EXCLUDE)
