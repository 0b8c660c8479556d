// The English texts of the "calendar" namespace.
export default {
  "Day": "Day",
  "Days": "Days",
  "Week": "Week",
  "Weeks": "Weeks",
  "Month": "Month",
  "Months": "Months",
  "Year": "Year",
  "Years": "Years",
};
