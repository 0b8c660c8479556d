// The Dutch texts of the "calendar" namespace.
export default {
  "Day": "Dag",
  "Days": "Dagen",
  "Week": "Week",
  "Weeks": "Weken",
  "Month": "Maand",
  "Months": "Maanden",
  "Year": "Jaar",
  "Years": "Jaren",
};
