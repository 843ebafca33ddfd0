/*
 * Header-only Russian UI strings: each is an inline constexpr char array, so every translation
 * unit that includes it shares one definition, and the prefix constants are meant to have a file
 * name, port or list appended after them.
 */
#pragma once

// The editor's own texts, as the user sees them. "\r" marks a line break in
// a message.
namespace dlk::server_edit::editor_texts {

inline constexpr char kTitle[] = "Редактирование ДЛК-сервера";

// With the port appended this becomes the menu item's text, e.g. "порт сервера: 9000" after the
// port dialog accepts 9000.
inline constexpr char kPortItemPrefix[] = "порт сервера: ";
inline constexpr char kPortItemNoFile[] = "порт сервера ? (не удалось открыть файл DLK_server.dat)";

inline constexpr char kExitCaption[] = "Выход из программы";
inline constexpr char kSaveQuestion[] = "Сохранить изменения?";
inline constexpr char kSaveErrorPrefix[] = "Ошибка сохранения ";
// The leading ".\r" closes a sentence begun by an earlier prefix before the new line starts.
inline constexpr char kNothingSaved[] =
    ".\rНичего не сохранено: ни один из файлов не записан.\rВсе изменения пока есть только в программе.";
inline constexpr char kSavedOnlyPrefix[] = ".\rЗаписаны только: ";
inline constexpr char kNotSavedUnreadPrefix[] = "Файл ";
inline constexpr char kNotSavedUnreadReason[] =
    " не сохранён: при запуске его не удалось прочитать,\rи запись поверх него потеряла бы хранящиеся в нём записи.";

inline constexpr char kDeleteClientCaption[] = "Удаление клиента";
inline constexpr char kDeleteClientQuestion[] = "Удалить также модемы,\rсвязанные с этим клиентом\rесли такие имеются?";
inline constexpr char kDeleteModemCaption[] = "Удаление модема";
inline constexpr char kDeleteModemQuestion[] = "Уверены?";

// The modal-loop tests match these window titles exactly, so any edit here must be made there too.
inline constexpr char kNewClientCaption[] = "новый клиент";
inline constexpr char kClientPropertiesCaption[] = "свойства клиент";
inline constexpr char kNewModemCaption[] = "новый модем";
inline constexpr char kModemPropertiesCaption[] = "свойства модема";

inline constexpr char kPortDialogCaption[] = "порт сервера";
// The dialog test types 70000, above this range, and expects this box over the still-open dialog.
inline constexpr char kPortOutOfRange[] = "Порт должен быть в пределах 1024..65535";

}  // namespace dlk::server_edit::editor_texts
