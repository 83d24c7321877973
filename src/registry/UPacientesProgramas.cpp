/*
 * Turns the selection made in the window into SQL with bound values and prints either an enrolment
 * list or a medicine list followed by a medicine summary. The shared where text comes from
 * condicoes, which appends its values in step with its placeholders, so a statement must be put
 * together in the order in which its values are bound. The "Medic. do Paciente" box decides the
 * branch in bt_okClick, and both branches pass the finished text, its values and a report object
 * to RelComum::Emite.
 */
#include "UPacientesProgramas.h"

#include "ClassRegistry.h"
#include "Abort.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "UqrPacProgramaSintetico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmPacientesProgramas);

namespace {

// Leaving an age edit fills the other one when it is empty.
class TIdadeEventos : public QObject {
public:
    TIdadeEventos(QObject* pai, TFrmPacientesProgramas* janela) : QObject(pai), m_janela(janela) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Both age edits share this handler, because edtIdadeFimExit looks at the two boxes and
        // fills whichever is blank. The filter returns false, so the edit still processes its own
        // focus change.
        if (event->type() == QEvent::FocusOut) m_janela->edtIdadeFimExit();
        return false;
    }

private:
    TFrmPacientesProgramas* m_janela;
};

// F3 in the program edit opens the program register.
class TProgramaEventos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            TFuncaoConfig::AbreForm(QStringLiteral("frmProgramaCad"), 0, 0, 0);
            // Returning true consumes F3, so the edit does not handle the key as well.
            return true;
        }
        return false;
    }
};

} // namespace

TFrmPacientesProgramas::TFrmPacientesProgramas(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmPacientesProgramas"));
    setWindowTitle(QStringLiteral("Pacientes X Programas"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    RelCadastro::UsaPesquisaPacientes(paciente);
    RelCadastro::CriaFiltro(selecao, g, 0, paciente, "ChkPaciente", QStringLiteral("Paciente:"), "EdtPaciente",
                            "spbtnPesqPac");
    // Programs use their own search instead of a plain statement, since the list depends on the
    // patients already typed in the other filter.
    programa.pesquisa = [this] { spbtnPesqProgClick(); };
    RelCadastro::CriaFiltro(selecao, g, 1, programa, "ChkPrograma", QStringLiteral("Programa:"), "EdtPrograma",
                            "spbtnPesqProg");
    programa.edit->installEventFilter(new TProgramaEventos(programa.edit));
    ups.titulo = QStringLiteral("Unidade Prestadora de Serviço");
    ups.sql = QStringLiteral("Select Cod, NFan as Nome from UPS order by NFan");
    ups.tituloNome = QStringLiteral("Nome da UPS");
    ups.substitui = true;
    RelCadastro::CriaFiltro(selecao, g, 2, ups, "chkUPS", QStringLiteral("UPS: "), "EdtUPS", "spbtnPesqUnid");
    cbSexo = componente<QComboBox>(selecao, "cbSexo");
    // condicoes tests these entries by position: 0 adds no condition, 1 is "M" and 2 is "F".
    // Reordering the list would change the sex selected.
    cbSexo->addItems({QString(), QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    g->addWidget(rotulo(QStringLiteral("Sexo"), cbSexo, selecao), 3, 0);
    g->addWidget(cbSexo, 3, 1);
    edtIdadeIni = componente<QLineEdit>(selecao, "edtIdadeIni");
    edtIdadeFim = componente<QLineEdit>(selecao, "edtIdadeFim");
    auto* idades = new QHBoxLayout;
    for (QLineEdit* e : {edtIdadeIni, edtIdadeFim}) {
        // Accepts zero to three digits, so a blank age remains valid and means that no limit was
        // typed.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
        // The filter object is a child of the edit it watches and is destroyed with it.
        e->installEventFilter(new TIdadeEventos(e, this));
    }
    idades->addWidget(edtIdadeIni);
    idades->addWidget(rotulo(QStringLiteral("a"), edtIdadeFim, selecao));
    idades->addWidget(edtIdadeFim);
    g->addWidget(rotulo(QStringLiteral("Faixa etária"), edtIdadeIni, selecao), 4, 0);
    g->addLayout(idades, 4, 1);
    RGOrdem = componente<QComboBox>(this, "RGOrdem");
    // ImprimeSintetico reads the position, where 1 means grouped by program; keep the order of the
    // two entries.
    RGOrdem->addItems({QStringLiteral("Paciente"), QStringLiteral("Programa")});
    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    auto* go = new QGridLayout(opcoes);
    chkboxMedicam = botao<QCheckBox>(opcoes, "chkboxMedicam", QStringLiteral("Medic. do Paciente"));
    chkboxVincul = botao<QCheckBox>(opcoes, "chkboxVincul", QStringLiteral("Medic. vinculado programa"));
    go->addWidget(chkboxMedicam, 0, 0);
    go->addWidget(chkboxVincul, 0, 1);
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(rotulo(QStringLiteral("  Agrupar por  "), RGOrdem, this));
    ordem->addWidget(RGOrdem);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(ordem);
    principal->addWidget(opcoes);
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(chkboxMedicam, &QCheckBox::toggled, this, &TFrmPacientesProgramas::chkboxMedicamClick);
    connect(chkboxVincul, &QCheckBox::toggled, this, &TFrmPacientesProgramas::chkboxMedicamClick);
    connect(bt_ok, &QPushButton::clicked, this, &TFrmPacientesProgramas::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The grouping is read by the synthetic report alone, so it is disabled while the medicine report
// is chosen.
void TFrmPacientesProgramas::chkboxMedicamClick() { RGOrdem->setEnabled(!chkboxMedicam->isChecked()); }

// A single age becomes a range of one age: 30 and blank gives 30 to 30, and blank and 12 gives 12
// to 12. Two filled or two blank boxes stay as they are.
void TFrmPacientesProgramas::edtIdadeFimExit()
{
    const bool ini = !edtIdadeIni->text().trimmed().isEmpty(), fim = !edtIdadeFim->text().trimmed().isEmpty();
    if (ini && !fim) edtIdadeFim->setText(edtIdadeIni->text().trimmed());
    if (fim && !ini) edtIdadeIni->setText(edtIdadeFim->text().trimmed());
}

void TFrmPacientesProgramas::spbtnPesqProgClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Programa"), QString(), 300);
    // The inner join lists just the programs that have an enrolment, and distinct keeps a program
    // with many patients to one row.
    QString sql = QStringLiteral("select distinct pr.codi_programa as Cod, pr.nome_programa as Nome from programas pr "
                                 "inner join pacientesxprogramas px on px.codi_programa = pr.codi_programa where 0 = 0");
    // The programs of the patients in the patient edit, the codes bound.
    QVariantList valores;
    sql += RelComum::Lista(QStringLiteral("px.codi_paciente"), paciente.edit->text(), valores);
    pesquisa.Parametros = valores;
    sql += QStringLiteral(" order by 2");
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Programa"), QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
    // An empty answer leaves the program edit as it was.
    if (!codigo.isEmpty()) programa.edit->setText(codigo);
}

// The returned text continues an existing where clause and uses the aliases P and PX, which the
// calling statement must define. The unit column is passed in because the callers name that table
// differently (UPS.COD and U.COD). Values go to params in the order patient, program, unit, age,
// sex, matching the placeholders.
QString TFrmPacientesProgramas::condicoes(const QString& colunaUnidade, QVariantList& params)
{
    QString sql;
    sql += RelComum::Lista(paciente.check, QStringLiteral("P.CODI_PACIENTES"), paciente.edit, params);
    sql += RelComum::Lista(programa.check, QStringLiteral("PX.CODI_PROGRAMA"), programa.edit, params);
    sql += RelComum::Lista(ups.check, colunaUnidade, ups.edit, params);
    if (!edtIdadeIni->text().trimmed().isEmpty()) {
        // Completes the range first, so that the two placeholders below both get a value even when
        // the focus has not left the first age edit.
        edtIdadeFimExit();
        // Age is the number of days since birth divided by 365, so 10950 days give 30. Both ends
        // belong to the range: 30 to 30 selects the patients aged 30.
        sql += QStringLiteral(" and cast((current_date - P.NASC_PACIENTES) / 365 as smallint) between ? and ?");
        params << TFuncaoGeral::InteiroSQL(edtIdadeIni->text().trimmed()).toInt()
               << TFuncaoGeral::InteiroSQL(edtIdadeFim->text().trimmed()).toInt();
    }
    if (cbSexo->currentIndex() == 1 || cbSexo->currentIndex() == 2) {
        sql += QStringLiteral(" and P.SEXO_PACIENTES = ?");
        params << (cbSexo->currentIndex() == 1 ? QStringLiteral("M") : QStringLiteral("F"));
    }
    return sql;
}

void TFrmPacientesProgramas::bt_okClick()
{
    if (chkboxMedicam->isChecked())
        ImprimeAnalitico();
    else
        ImprimeSintetico();
}

void TFrmPacientesProgramas::ImprimeSintetico()
{
    // The selection is built once and serves two statements, the unit totals and the list, both
    // bound with the same params; that keeps the footers in agreement with the rows printed.
    RelComum::Protegido(this, [this] {
        const bool porPrograma = RGOrdem->currentIndex() == 1;
        // With a unit filter the join to UPS is inner; without one it is a left join, so patients
        // who have no unit still appear.
        const bool comUnidade = ups.check->isChecked() && !ups.edit->text().trimmed().isEmpty();
        QVariantList params;
        const QString de = QStringLiteral(" from PACIENTESXPROGRAMAS PX "
                                          "inner join PACIENTES P on P.CODI_PACIENTES = PX.CODI_PACIENTE "
                                          "inner join PROGRAMAS PR on PR.CODI_PROGRAMA = PX.CODI_PROGRAMA ")
            + (comUnidade ? QStringLiteral("inner") : QStringLiteral("left")) + QStringLiteral(" join UPS on UPS.COD = P.UPS where 0 = 0")
            + condicoes(QStringLiteral("UPS.COD"), params);
        // The order by clauses refer to columns by position: 1 to 3 are the patient's code, birth
        // date and name, 4 and 5 the program's code and name, 6 and 7 the unit's code and name.
        // Inserting a column before the end of this list means renumbering both orders. The unit
        // comes first in both, since the report groups by it.
        QString sql = QStringLiteral("select distinct P.CODI_PACIENTES, P.NASC_PACIENTES, P.NOME_PACIENTES as NOMEPAC, "
                                     "PR.CODI_PROGRAMA, PR.NOME_PROGRAMA as NOMEPROG, UPS.COD as UnidCod, "
                                     "UPS.NFAN as NomeUnid, cast(")
            + (porPrograma ? QStringLiteral("'PROG'") : QStringLiteral("'PACI'")) + QStringLiteral(" as char(4)) as TIPO") + de
            // Each name with its code: two units (programs, patients) of one name
            // keep their rows apart.
            + (porPrograma ? QStringLiteral(" order by 7, 6, 5, 4, 3, 2, 1") : QStringLiteral(" order by 7, 6, 3, 2, 1, 5"));
        TfrmPacProgramaSintetico rel(porPrograma, this);
        // The unit footers' distinct patients and programs, with the same selection.
        TFuncaoGeral::AbreSQL1(QStringLiteral("select UPS.COD, count(distinct P.CODI_PACIENTES), count(distinct PR.CODI_PROGRAMA)")
                                   + de + QStringLiteral(" group by UPS.COD"),
                               params);
        TClientDataSet* t = dmGeral->SDS1;
        // One row per unit arrives here, and the totals must be in the report before Emite is
        // called. The overall figures are sums of the unit figures: a program followed in two
        // units adds 2 to TotalProgramas, whereas a patient has one unit in P.UPS and adds 1.
        for (t->First(); !t->Eof(); t->Next()) {
            const qint64 pac = t->Fields()[1]->Value().toLongLong(), prog = t->Fields()[2]->Value().toLongLong();
            rel.TotaisUnidade.insert(t->Fields()[0]->AsString(), {pac, prog});
            rel.TotalPacientes += pac;
            rel.TotalProgramas += prog;
        }
        RelComum::Emite(rel, sql, params, windowTitle(), QStringLiteral("Sem dados para emitir!"));
    });
}

void TFrmPacientesProgramas::ImprimeAnalitico()
{
    try {
        const bool vinculado = chkboxVincul->isChecked();
        QVariantList params;
        // Without this link, a patient's medicines are listed when the program has some medicine
        // assigned to it; with it, just the medicines assigned to that program. Both statements
        // below use it inside their exists, where MP and PM are visible.
        const QString ligacao = vinculado ? QStringLiteral(" and MP.MEDIC = PM.CODMED") : QString();
        QString sql = QStringLiteral(
            "select distinct U.NFAN as NomeUnid, U.COD as Unidade, PR.NOME_PROGRAMA as NomeProg, PR.CODI_PROGRAMA as Programa, "
            "P.NOME_PACIENTES as NomePac, P.CODI_PACIENTES as Paciente, P.NASC_PACIENTES, M.NOMEABR as NomeMedic, "
            "M.COD as Medicam, PM.QUANT, PM.FREQ, PM.VEZESDIA "
            "from PACMED PM inner join PACIENTES P on P.CODI_PACIENTES = PM.CODPA "
            "inner join MEDIC M on M.COD = PM.CODMED inner join UPS U on U.COD = P.UPS "
            "inner join PACIENTESXPROGRAMAS PX on PX.CODI_PACIENTE = P.CODI_PACIENTES "
            "inner join PROGRAMAS PR on PR.CODI_PROGRAMA = PX.CODI_PROGRAMA "
            "where exists (select 1 from MEDPROGRAMAS MP where MP.PROGRAMAS = PR.CODI_PROGRAMA")
            + ligacao + QStringLiteral(")") + condicoes(QStringLiteral("U.COD"), params)
            + QStringLiteral(" order by 1, 2, 3, 4, 5, 6, 8");
        {
            // The block destroys the first report before the summary's report is built.
            TfrmPacProgramaAnalitico rel(this);
            RelComum::Emite(rel, sql, params, windowTitle(), QStringLiteral("Sem dados para emitir!"));
        }
        // The medicine summary: the patient and program lists only.
        // The program list, then the patient list, one after the other: the
        // values are bound in the order of the text.
        QVariantList paramsResumo;
        // The programs are tested with exists and not joined, so a prescription is summed once
        // however many programs match. A QUANT of 10 for a patient in two matching programs adds
        // 10; a join would add 20.
        QString resumo = QStringLiteral(
            "select M.COD as Medicam, M.NOMEABR as NomeMedic, sum(PM.QUANT) as Soma "
            "from PACMED PM inner join MEDIC M on M.COD = PM.CODMED "
            "where exists (select 1 from PACIENTESXPROGRAMAS PX inner join MEDPROGRAMAS MP on MP.PROGRAMAS = PX.CODI_PROGRAMA "
            "where PX.CODI_PACIENTE = PM.CODPA")
            + ligacao;
        // PX exists just inside the subquery, so the program condition must be added before the
        // closing parenthesis, and the patient condition on PM after it.
        resumo += RelComum::Lista(programa.check, QStringLiteral("PX.CODI_PROGRAMA"), programa.edit, paramsResumo);
        resumo += QStringLiteral(")");
        resumo += RelComum::Lista(paciente.check, QStringLiteral("PM.CODPA"), paciente.edit, paramsResumo);
        resumo += QStringLiteral(" group by M.COD, M.NOMEABR order by M.NOMEABR");
        TqrPacProgramaResumo rel(this);
        RelComum::Emite(rel, resumo, paramsResumo, windowTitle(), QStringLiteral("Sem dados para emitir!"));
    } catch (const EAbort&) {
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}
