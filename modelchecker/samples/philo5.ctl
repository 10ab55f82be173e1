EF (Eat1 == 1 && Eat3 == 1);
EF (Eat1 == 1 && Eat2 == 1);
AG (EF (Idle1 == 1));
