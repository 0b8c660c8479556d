// The German texts of the "calendar" namespace.
export default {
  "Day": "Tag",
  "Days": "Tage",
  "Week": "Woche",
  "Weeks": "Wochen",
  "Month": "Monat",
  "Months": "Monate",
  "Year": "Jahr",
  "Years": "Jahre",
};
