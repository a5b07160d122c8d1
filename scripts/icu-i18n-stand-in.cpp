// The functions of ICU's libicui18n that Qt's Core links, for collation (QCollator) and time-zone
// names (QTimeZone), each failing as ICU fails: through its status, with U_UNSUPPORTED_ERROR, and
// an empty result. Qt takes that as a collator or zone it cannot have and falls back on its own
// comparison and the system's zone files. The launcher sorts nothing and names no zone.
#include <unicode/ucal.h>
#include <unicode/ucol.h>

namespace {

void unsupported(UErrorCode *status) {
  if (status != nullptr && U_SUCCESS(*status)) *status = U_UNSUPPORTED_ERROR;
}

}  // namespace

U_CAPI UCollator *U_EXPORT2 ucol_open(const char *, UErrorCode *status) {
  unsupported(status);
  return nullptr;
}

U_CAPI void U_EXPORT2 ucol_close(UCollator *) {}

U_CAPI void U_EXPORT2 ucol_setAttribute(UCollator *, UColAttribute, UColAttributeValue,
                                        UErrorCode *status) {
  unsupported(status);
}

U_CAPI UCollationResult U_EXPORT2 ucol_strcoll(const UCollator *, const UChar *, int32_t,
                                               const UChar *, int32_t) {
  return UCOL_EQUAL;
}

U_CAPI int32_t U_EXPORT2 ucol_getSortKey(const UCollator *, const UChar *, int32_t, uint8_t *,
                                         int32_t) {
  return 0;
}

U_CAPI UCalendar *U_EXPORT2 ucal_open(const UChar *, int32_t, const char *, UCalendarType,
                                      UErrorCode *status) {
  unsupported(status);
  return nullptr;
}

U_CAPI UCalendar *U_EXPORT2 ucal_clone(const UCalendar *, UErrorCode *status) {
  unsupported(status);
  return nullptr;
}

U_CAPI void U_EXPORT2 ucal_close(UCalendar *) {}

U_CAPI void U_EXPORT2 ucal_setMillis(UCalendar *, UDate, UErrorCode *status) { unsupported(status); }

U_CAPI int32_t U_EXPORT2 ucal_get(const UCalendar *, UCalendarDateFields, UErrorCode *status) {
  unsupported(status);
  return 0;
}

U_CAPI UBool U_EXPORT2 ucal_inDaylightTime(const UCalendar *, UErrorCode *status) {
  unsupported(status);
  return false;
}

U_CAPI int32_t U_EXPORT2 ucal_getDSTSavings(const UChar *, UErrorCode *status) {
  unsupported(status);
  return 0;
}

U_CAPI int32_t U_EXPORT2 ucal_getDefaultTimeZone(UChar *, int32_t, UErrorCode *status) {
  unsupported(status);
  return 0;
}

U_CAPI int32_t U_EXPORT2 ucal_getTimeZoneDisplayName(const UCalendar *, UCalendarDisplayNameType,
                                                     const char *, UChar *, int32_t,
                                                     UErrorCode *status) {
  unsupported(status);
  return 0;
}

U_CAPI UBool U_EXPORT2 ucal_getTimeZoneTransitionDate(const UCalendar *, UTimeZoneTransitionType,
                                                      UDate *, UErrorCode *status) {
  unsupported(status);
  return false;
}

U_CAPI UEnumeration *U_EXPORT2 ucal_openTimeZones(UErrorCode *status) {
  unsupported(status);
  return nullptr;
}

U_CAPI UEnumeration *U_EXPORT2 ucal_openCountryTimeZones(const char *, UErrorCode *status) {
  unsupported(status);
  return nullptr;
}

U_CAPI UEnumeration *U_EXPORT2 ucal_openTimeZoneIDEnumeration(USystemTimeZoneType, const char *,
                                                              const int32_t *, UErrorCode *status) {
  unsupported(status);
  return nullptr;
}
