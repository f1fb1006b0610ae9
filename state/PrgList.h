#pragma once
// The program record of the FANUC program buffer. The controller state only keeps an array of
// them; the buffer gives the record its fields.
struct PRG_LIST {};
