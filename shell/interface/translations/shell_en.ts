<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>AgentMenu</name>
    <message>
        <source>L&apos;inscription du nom de l&apos;agent est obligatoire!</source>
        <translation>The agent must have a name!</translation>
    </message>
    <message>
        <source>Le caractère « %1 » ne peut pas figurer dans le nom de l&apos;agent.</source>
        <translation>The character “%1” cannot be part of the agent’s name.</translation>
    </message>
    <message>
        <source>Remplacez-le, puis validez à nouveau.</source>
        <translation>Replace it, then confirm again.</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Comparer avec…</source>
        <translation>Compare With…</translation>
    </message>
    <message>
        <source>Comparer</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ne plus comparer</source>
        <translation>Stop Comparing</translation>
    </message>
    <message>
        <source>Cochez jusqu’à %1 expériences à comparer avec « %2 ». Toutes partent du jour 0, sur les mêmes échelles, dans l’ordre où vous les cochez.</source>
        <translation>Tick up to %1 experiments to compare with “%2”. All start from day 0, on the same scales, in the order you tick them.</translation>
    </message>
    <message>
        <source>COMPARAISON D’EXPÉRIENCES</source>
        <translation>EXPERIMENT COMPARISON</translation>
    </message>
    <message>
        <source>Titre de la page imprimée :</source>
        <translation>Printed page title:</translation>
    </message>
</context>
<context>
    <name>DocumentFlows</name>
    <message>
        <source>Laboratoires Zymotica (*.zym)</source>
        <translation>Zymotica laboratories (*.zym)</translation>
    </message>
    <message>
        <source>Tous les fichiers (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Fenêtre non répertoriée</source>
        <translation>Unlisted window</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Enregistrer sous...</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>«%1» a été modifié!</source>
        <translation>“%1” has been changed!</translation>
    </message>
    <message>
        <source>ouverture</source>
        <translation>opening</translation>
    </message>
    <message>
        <source>lecture</source>
        <translation>reading</translation>
    </message>
    <message>
        <source>%1 : ce n&apos;est pas un document de laboratoire : %2</source>
        <translation>%1: not a laboratory document: %2</translation>
    </message>
    <message>
        <source>le fichier n&apos;existe pas</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>nom trop long</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>trop de liens symboliques</source>
        <translation>Too many levels of symbolic links</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Enabling</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Epidémie</source>
        <translation>Epidemic</translation>
    </message>
</context>
<context>
    <name>EpidemicRepetition</name>
    <message>
        <source>Répéter l’épidémie</source>
        <translation>Repeat the Epidemic</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Épidémies terminées : %1 sur %2</source>
        <translation>Epidemics finished: %1 of %2</translation>
    </message>
    <message>
        <source>Arrêt après l’épidémie en cours…</source>
        <translation>Stopping after the current epidemic…</translation>
    </message>
    <message>
        <source>Temps restant : estimé après la première épidémie</source>
        <translation>Time left: estimated after the first epidemic</translation>
    </message>
    <message>
        <source>Temps restant : %1</source>
        <translation>Time left: %1</translation>
    </message>
    <message>
        <source>L’épidémie n’a pas démarré</source>
        <translation>The epidemic did not take off</translation>
    </message>
    <message>
        <source>L’épidémie a démarré</source>
        <translation>The epidemic took off</translation>
    </message>
    <message>
        <source>Les %1 épidémies ont toutes démarré</source>
        <translation>All %1 epidemics took off</translation>
    </message>
    <message>
        <source>Aucune des %1 épidémies n’a démarré</source>
        <translation>None of the %1 epidemics took off</translation>
    </message>
    <message>
        <source>1 épidémie sur %1 n’a pas démarré</source>
        <translation>1 epidemic of %1 did not take off</translation>
    </message>
    <message>
        <source>%1 épidémies sur %2 n’ont pas démarré</source>
        <translation>%1 epidemics of %2 did not take off</translation>
    </message>
    <message>
        <source>environ %1 s</source>
        <translation>about %1 s</translation>
    </message>
    <message>
        <source>environ %1 min %2 s</source>
        <translation>about %1 min %2 s</translation>
    </message>
    <message>
        <source>environ %1 h %2 min</source>
        <translation>about %1 h %2 min</translation>
    </message>
    <message>
        <source>Chaque épidémie part d’une nouvelle population, avec l’agent et les réglages actuels :
%1 · %2 individus · %3 % vaccinés%4 · introduction : %7

Nombre d’épidémies (de %5 à %6) :</source>
        <translation>Each epidemic starts from a new population, with the current agent and settings:
%1 · %2 individuals · %3 % vaccinated%4 · introduction: %7

Number of epidemics (%5 to %6):</translation>
    </message>
    <message>
        <source>Supprimez ou fusionnez des expériences dans la vue des expériences pour faire de la place, puis répétez l’épidémie.</source>
        <translation>Delete or merge experiments in the experiments view to make room, then repeat the epidemic.</translation>
    </message>
    <message>
        <source>Le laboratoire contient déjà ses %1 expériences : la moyenne des épidémies répétées n’y trouverait pas de place.</source>
        <translation>The laboratory already holds its %1 experiments: the average of the repeated epidemics would find no room in it.</translation>
    </message>
    <message>
        <source>Le laboratoire n’a plus de place pour une nouvelle expérience : ses expériences occupent tous les jours qu’il peut garder.</source>
        <translation>The laboratory has no room left for a new experiment: its experiments fill all the days it can keep.</translation>
    </message>
    <message>
        <source>Répéter</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>La moyenne ne tient pas dans le laboratoire : une des épidémies a duré %1 jours, et il n’y a plus de place que pour %2 jours.</source>
        <translation>The average does not fit in the laboratory: one of the epidemics lasted %1 days, and there is room left for only %2 days.</translation>
    </message>
    <message>
        <source>Supprimez des expériences dans la vue des expériences pour faire de la place, puis répétez l’épidémie.</source>
        <translation>Delete experiments in the experiments view to make room, then repeat the epidemic.</translation>
    </message>
</context>
<context>
    <name>ExperimentView</name>
    <message>
        <source>moyenne de %1 expériences</source>
        <translation>average of %1 experiments</translation>
    </message>
    <message>
        <source>Le commentaire ne peut pas être enregistré : le caractère « %1 » n’est pas pris en charge.</source>
        <translation>The comment cannot be kept: the character “%1” is not supported.</translation>
    </message>
    <message>
        <source>Remplacez ou supprimez ce caractère, puis cliquez à nouveau sur OK.</source>
        <translation>Replace or delete this character, then click OK again.</translation>
    </message>
    <message>
        <source>expérience</source>
        <translation>experiment</translation>
    </message>
    <message>
        <source>Exporter l’expérience</source>
        <translation>Export the Experiment</translation>
    </message>
    <message>
        <source>Valeurs séparées par des virgules (*.csv)</source>
        <translation>Comma-separated values (*.csv)</translation>
    </message>
    <message>
        <source>Exporter le graphique</source>
        <translation>Export the Graph</translation>
    </message>
    <message>
        <source>Image PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Aucune autre expérience n’a de jour enregistré.</source>
        <translation>No other experiment has a recorded day.</translation>
    </message>
    <message>
        <source>Lancez une épidémie sur une nouvelle population, puis comparez.</source>
        <translation>Run an epidemic on a new population, then compare.</translation>
    </message>
</context>
<context>
    <name>GuideWindow</name>
    <message>
        <source>Zymotica — Premiers pas</source>
        <translation>Zymotica — Getting Started</translation>
    </message>
</context>
<context>
    <name>InterfaceFile</name>
    <message>
        <source>%1 : le dossier de l&apos;interface n&apos;existe pas</source>
        <translation>%1: the interface folder does not exist</translation>
    </message>
    <message>
        <source>%1 : ce n&apos;est pas un dossier</source>
        <translation>%1: not a folder</translation>
    </message>
    <message>
        <source>%1 : aucune définition de ce nom</source>
        <translation>%1: no definition of that name</translation>
    </message>
    <message>
        <source>%1 : le fichier n&apos;existe pas</source>
        <translation>%1: the file does not exist</translation>
    </message>
    <message>
        <source>%1 : lecture impossible (%2)</source>
        <translation>%1: cannot be read (%2)</translation>
    </message>
    <message>
        <source>%1 : ce n&apos;est pas une fenêtre lisible (%2)</source>
        <translation>%1: not a window that can be read (%2)</translation>
    </message>
</context>
<context>
    <name>LaboratoryWindow</name>
    <message>
        <source>Supprimez ou fusionnez des expériences dans la vue des expériences pour faire de la place, puis générez à nouveau la population.</source>
        <translation>Delete or merge experiments in the experiments view to make room, then generate the population again.</translation>
    </message>
    <message>
        <source>Le laboratoire contient déjà ses %1 expériences.</source>
        <translation>The laboratory already holds its %1 experiments.</translation>
    </message>
    <message>
        <source>Le laboratoire n’a plus de place pour une nouvelle expérience : ses expériences occupent tous les jours qu’il peut garder.</source>
        <translation>The laboratory has no room left for a new experiment: its experiments fill all the days it can keep.</translation>
    </message>
    <message>
        <source>Le microbe a disparu sans contaminer personne.
L’épidémie n’a pas démarré : relancez-la, ou introduisez des individus infectés.</source>
        <translation>The microbe died out without infecting anyone.
The epidemic did not take off: run it again, or introduce infected individuals.</translation>
    </message>
    <message>
        <source>L’épidémie s’est éteinte sans contaminer personne d’autre.
L’individu infecté au départ n’a transmis le microbe à personne.</source>
        <translation>The epidemic died out without infecting anyone else.
The individual infected at the start passed the microbe to no one.</translation>
    </message>
    <message>
        <source>L’épidémie s’est éteinte sans contaminer personne d’autre.
Les %1 individus infectés au départ n’ont transmis le microbe à personne.</source>
        <translation>The epidemic died out without infecting anyone else.
The %1 individuals infected at the start passed the microbe to no one.</translation>
    </message>
    <message>
        <source>Personne n’a pu être infecté au départ : aucun individu de la population n’est à la fois sain et non vacciné.</source>
        <translation>No one could be infected at the start: no individual of the population is both healthy and unvaccinated.</translation>
    </message>
    <message>
        <source>Cette expérience ne peut pas être rejouée.</source>
        <translation>This experiment cannot be replayed.</translation>
    </message>
    <message>
        <source>Le laboratoire n’a pas gardé ses tirages : elle a été faite par une version plus ancienne, c’est une moyenne, ou son épidémie a été arrêtée ou prolongée.</source>
        <translation>The laboratory did not keep its draws: it was made by an older version, it is an average, or its epidemic was stopped or continued.</translation>
    </message>
    <message>
        <source>Aucun agent du laboratoire n’a plus le nom et les paramètres de celui de cette expérience.</source>
        <translation>No agent of the laboratory has the name and parameters of this experiment’s agent any more.</translation>
    </message>
</context>
<context>
    <name>ModalServices</name>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nom de fichier trop long</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Le nom fait %1 octets ; un nom de fichier en a %2 au plus.</source>
        <translation>The name is %1 bytes long; a file name has %2 at most.</translation>
    </message>
    <message>
        <source>Mise en page</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Préférences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Langue du système</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>La langue des fenêtres, des menus et des pages imprimées</source>
        <translation>The language of the windows, the menus and the printed pages</translation>
    </message>
    <message>
        <source>La vitesse des épidémies au démarrage ; le menu Laboratoire la change à tout moment</source>
        <translation>The speed of epidemics at start-up; the Laboratory menu changes it at any time</translation>
    </message>
    <message>
        <source>Comment commence l’épidémie dans un nouveau laboratoire</source>
        <translation>How the epidemic starts in a new laboratory</translation>
    </message>
    <message>
        <source>Langue de l’interface :</source>
        <translation>Interface language:</translation>
    </message>
    <message>
        <source>La langue choisie s’applique au prochain démarrage de Zymotica.</source>
        <translation>The chosen language applies the next time Zymotica starts.</translation>
    </message>
    <message>
        <source>Vitesse des épidémies :</source>
        <translation>Speed of epidemics:</translation>
    </message>
    <message>
        <source>Introduction :</source>
        <translation>Introduction:</translation>
    </message>
    <message>
        <source>Pour les nouveaux laboratoires, dès le prochain.</source>
        <translation>For new laboratories, from the next one on.</translation>
    </message>
</context>
<context>
    <name>PrintSession</name>
    <message>
        <source>fenêtre</source>
        <translation>window</translation>
    </message>
    <message>
        <source>L’expérience affichée n’a aucun jour enregistré : il n’y a rien à imprimer.</source>
        <translation>The experiment shown has no recorded day: there is nothing to print.</translation>
    </message>
    <message>
        <source>Aucune expérience n’a de jour enregistré : il n’y a rien à imprimer.</source>
        <translation>No experiment has a recorded day: there is nothing to print.</translation>
    </message>
    <message>
        <source>Lancez une épidémie, puis imprimez.</source>
        <translation>Run an epidemic, then print.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>sans nom</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>version %1 · graine %2</source>
        <translation>version %1 · seed %2</translation>
    </message>
</context>
<context>
    <name>ZymLegend</name>
    <message>
        <source>sain</source>
        <translation>healthy</translation>
    </message>
    <message>
        <source>vacciné</source>
        <translation>vaccinated</translation>
    </message>
    <message>
        <source>infecté</source>
        <translation>infected</translation>
    </message>
</context>
</TS>
