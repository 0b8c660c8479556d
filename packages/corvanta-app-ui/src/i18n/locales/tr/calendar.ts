// The Turkish texts of the "calendar" namespace.
export default {
  "Day": "Gün",
  "Days": "Gün",
  "Week": "Hafta",
  "Weeks": "Hafta",
  "Month": "Ay",
  "Months": "Ay",
  "Year": "Yıl",
  "Years": "Yıl",
};
