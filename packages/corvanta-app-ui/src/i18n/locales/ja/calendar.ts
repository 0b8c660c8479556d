// The Japanese texts of the "calendar" namespace.
export default {
  "Day": "日",
  "Days": "日",
  "Week": "週",
  "Weeks": "週",
  "Month": "か月",
  "Months": "か月",
  "Year": "年",
  "Years": "年",
};
