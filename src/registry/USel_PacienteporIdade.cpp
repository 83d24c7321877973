/*
 * Collects the filters of the age report and runs it. Choosing a report type resets the age
 * interval, and for pregnant women also the sex; the user may then narrow the interval. On
 * printing, MontaSQL turns the state of the controls into SQL text plus a parameter list in
 * matching order. Both go into a report host created for that one click, whose dataset is opened
 * and tested for rows before the preview is shown.
 */
#include "USel_PacienteporIdade.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "URel_PacienteporIdade.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

REGISTRA_CLASSE(TfrmSel_PacienteporIdade);

TfrmSel_PacienteporIdade::TfrmSel_PacienteporIdade(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(QStringLiteral("frmSel_PacienteporIdade"));
    setWindowTitle(QStringLiteral("Pacientes por Idade"));
    // Builds one group box of radio buttons. The position in the list becomes the button id, and
    // the rest of the form tests those ids, so reordering or inserting an entry changes what
    // checkedId() means in rgTipoRelatClick, MontaSQL and btnImprimirClick. The first entry starts
    // checked.
    auto radios = [this](const QString& titulo, const QStringList& itens) {
        auto* caixa = new QGroupBox(titulo, this);
        auto* g = new QButtonGroup(caixa);
        auto* l = new QHBoxLayout(caixa);
        for (int i = 0; i < itens.size(); ++i) {
            auto* r = new QRadioButton(itens.at(i), caixa);
            g->addButton(r, i);
            l->addWidget(r);
        }
        g->button(0)->setChecked(true);
        return std::pair{caixa, g};
    };
    auto [cxTipo, gTipo] = radios(QStringLiteral("  Tipo de relatório  "), {QStringLiteral("Criança"), QStringLiteral("Adulto"),
                                                                            QStringLiteral("Idoso"), QStringLiteral("Gestante")});
    rgTipoRelat = gTipo;
    auto* cxIdade = new QGroupBox(QStringLiteral(" Intervalo de Idade "), this);
    spinIdade1 = new QSpinBox(this);
    spinIdade1->setObjectName(QStringLiteral("spinIdade1"));
    spinIdade2 = new QSpinBox(this);
    spinIdade2->setObjectName(QStringLiteral("spinIdade2"));
    auto* li = new QHBoxLayout(cxIdade);
    auto* l1 = new QLabel(QStringLiteral("Inicial.:"), this);
    l1->setBuddy(spinIdade1);
    auto* l2 = new QLabel(QStringLiteral("Final.:"), this);
    l2->setBuddy(spinIdade2);
    li->addWidget(l1);
    li->addWidget(spinIdade1);
    li->addWidget(l2);
    li->addWidget(spinIdade2);
    auto [cxSexo, gSexo] = radios(QStringLiteral("  Sexo  "), {QStringLiteral("Ambos"), QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    rgSexo = gSexo;
    auto* cxGest = new QGroupBox(QStringLiteral("  Gestantes até  "), this);
    edtDtGest = new QDateEdit(this);
    edtDtGest->setObjectName(QStringLiteral("edtDtGest"));
    edtDtGest->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    sbtPriorDate = new QToolButton(this);
    sbtPriorDate->setObjectName(QStringLiteral("sbtPriorDate"));
    sbtPriorDate->setText(QStringLiteral("<"));
    sbtNextDate = new QToolButton(this);
    sbtNextDate->setObjectName(QStringLiteral("sbtNextDate"));
    sbtNextDate->setText(QStringLiteral(">"));
    auto* lg = new QHBoxLayout(cxGest);
    auto* l3 = new QLabel(QStringLiteral("Data Inicial.:"), this);
    l3->setBuddy(edtDtGest);
    lg->addWidget(l3);
    lg->addWidget(sbtPriorDate);
    lg->addWidget(edtDtGest);
    lg->addWidget(sbtNextDate);
    auto [cxOrdem, gOrdem] = radios(QStringLiteral("  Ordenar por  "), {QStringLiteral("Idade"), QStringLiteral("Nome"), QStringLiteral("Bairro")});
    rgOrdem = gOrdem;
    // The cast relies on the base constructor having installed a vertical layout. Inserting from
    // index 0 upwards puts these boxes, in this order, above whatever the base class placed there.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cxTipo, cxIdade, cxSexo, cxGest, cxOrdem}) lay->insertWidget(i++, w);
    // idClicked answers to user clicks and not to setChecked, so FormShow has to call
    // rgTipoRelatClick itself to set the first interval.
    connect(rgTipoRelat, &QButtonGroup::idClicked, this, [this] { rgTipoRelatClick(); });
    connect(sbtNextDate, &QToolButton::clicked, this, &TfrmSel_PacienteporIdade::sbtNextDateClick);
    connect(sbtPriorDate, &QToolButton::clicked, this, &TfrmSel_PacienteporIdade::sbtPriorDateClick);
}

void TfrmSel_PacienteporIdade::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    rgTipoRelatClick();
    edtDtGest->setDate(dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
}

// Derives the age interval from the chosen type and two configured limits. With limits 15 and 50,
// a child is 0 to 15, an adult or a pregnant woman 15 to 50 and an elderly person 50 to 120. The
// limits are shared by neighbouring types, so a patient aged 15 appears under both child and
// adult.
void TfrmSel_PacienteporIdade::rgTipoRelatClick()
{
    const int a = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Idade_Adol"), 15);
    const int i = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Idade_Idoso"), 50);
    rgTipoRelat->button(1)->setToolTip(QString());
    for (QAbstractButton* b : rgTipoRelat->buttons())
        b->setToolTip(QStringLiteral("Adulto de ") + QString::number(a) + QStringLiteral(" a ") + QString::number(i));
    int de = 0, ate = a;
    switch (rgTipoRelat->checkedId()) {
    case 1: de = a; ate = i; break;
    case 2: de = i; ate = 120; break;
    case 3: de = a; ate = i; break;
    default: break;
    }
    // The range comes before the values: a spin box clamps what it is given to its current range,
    // so a value set first could be cut to the interval of the previous type.
    for (QSpinBox* s : {spinIdade1, spinIdade2}) s->setRange(de, ate);
    spinIdade1->setValue(de);
    spinIdade2->setValue(ate);
    const bool gestante = rgTipoRelat->checkedId() == 3;
    edtDtGest->setReadOnly(!gestante);
    edtDtGest->setFocusPolicy(gestante ? Qt::StrongFocus : Qt::NoFocus);
    if (gestante) rgSexo->button(2)->setChecked(true);
}

void TfrmSel_PacienteporIdade::sbtNextDateClick() { edtDtGest->setDate(edtDtGest->date().addDays(30)); }
void TfrmSel_PacienteporIdade::sbtPriorDateClick() { edtDtGest->setDate(edtDtGest->date().addDays(-30)); }

QString TfrmSel_PacienteporIdade::MontaSQL(QVariantList& parametros) const
{
    // Age is the number of days lived divided by 365 and truncated: 5474 days give 14 and 5475
    // days give 15. The same expression serves as the column and as the filter, so the printed age
    // always agrees with the chosen interval.
    const QString idade = QStringLiteral("cast(trunc((current_date - p.NASC_PACIENTES) / 365) as integer)");
    QString sql = QStringLiteral("select p.CODI_PACIENTES as Cod, p.NOME_PACIENTES as NOME, p.NASC_PACIENTES, p.SEXO_PACIENTES, "
                                 "b.NOME_BAIRROS, ") + idade + QStringLiteral(" as IDADE from PACIENTES p "
                                 "left join BAIRROS b on b.CODI_BAIRROS = p.CODI_BAIRROS "
                                 "left join AS_PACIENTE a on a.COD = p.CODI_PACIENTES where ")
        + idade + QStringLiteral(" between ? and ?");
    // Parameters are appended in the order in which their question marks enter the text; a new
    // condition must add both at the same point.
    parametros << spinIdade1->value() << spinIdade2->value();
    if (rgSexo->checkedId() == 1) sql += QStringLiteral(" and p.SEXO_PACIENTES = 'M'");
    if (rgSexo->checkedId() == 2) sql += QStringLiteral(" and p.SEXO_PACIENTES = 'F'");
    if (rgTipoRelat->checkedId() == 3) {
        // The stored GESTANTE date must lie in the 270 days up to the chosen date, both ends
        // included. For day 300 of a year that means days 30 to 300.
        sql += QStringLiteral(" and a.GESTANTE between ? and ?");
        parametros << edtDtGest->date().addDays(-270) << edtDtGest->date();
    }
    switch (rgOrdem->checkedId()) {
    // The 6 in the order clauses is the position of IDADE in the select list, so a column inserted
    // before it would change the sort.
    case 1: sql += QStringLiteral(" order by p.NOME_PACIENTES, 6"); break;
    case 2: sql += QStringLiteral(" order by b.NOME_BAIRROS, p.NOME_PACIENTES"); break;
    default: sql += QStringLiteral(" order by 6, p.NOME_PACIENTES"); break;
    }
    return sql;
}

void TfrmSel_PacienteporIdade::btnImprimirClick()
{
    TfrmSelRelBase::btnImprimirClick();
    // Choosing the pregnant type selects the female button, but the user can still change the sex
    // afterwards, so the contradictory pair is refused here, before any query.
    if (rgSexo->checkedId() == 1 && rgTipoRelat->checkedId() == 3) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sexo Masculino não pode ser gestante."));
        return;
    }
    try {
        QVariantList parametros;
        const QString sql = MontaSQL(parametros);
        // The host lives on the stack, so layout and dataset exist only until this block ends; the
        // preview has to finish with them inside the call below.
        TfrmRel_PacienteporIdade host(this);
        TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
        host.qrlTitulo->Text = QStringLiteral("Relação de Pacientes por Idade (") + QString::number(spinIdade1->value())
            + QStringLiteral(" - ") + QString::number(spinIdade2->value()) + QLatin1Char(')');
        host.sdsPrincipal->CommandText = sql;
        host.sdsPrincipal->SetParams(parametros);
        host.sdsPrincipal->Open();
        if (host.sdsPrincipal->IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        TFuncaoConfig::VisualizaRelatorio(host.qrpPrincipal, host.sdsPrincipal);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // Showing the error may itself throw; that second exception is dropped here.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
}
