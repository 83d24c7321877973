// Fixture of the sheet count reports: the municipality, two units, two
// professionals, three patients (the second lives in a household of
// micro-area 5) and the report preview captured as text.
#pragma once

#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "URelCadastro.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>

namespace contagem {

// Gives count report tests a seeded database, an open form and the printed report as plain text.
// SetUp inserts the rows, abre opens the form with its period, and imprime clicks the print button
// while a Previa takes the place of the report backend and keeps the documents. The tests then
// read the counts out of that text with quantidades. A test calls abre before imprime, because
// imprime uses the form without checking that one exists.
inline QString S(const char* t) { return QString::fromUtf8(t); }

// Becomes the report output as soon as it is built and hands the place back when destroyed, so
// nested instances have to end in reverse order, as locals do.
struct Previa : IReportOutput {
    QVector<TReportDocumentPtr> docs;
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~Previa() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { docs << doc; }
    bool print(TReportDocumentPtr doc, QWidget*) override
    {
        // Nothing reaches a printer: a printed document lands in the same list as a previewed one,
        // and true reports success to the caller.
        docs << doc;
        return true;
    }
};

template <class TForm>
class ContagemTest : public ShellTest {
protected:
    using Ajuste = std::function<void(TForm&)>;
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here leaves SetUp before dmGeral is used, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog that no test scripted fails the test and shows its text.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The rows chain patient 2 to family 1, family 1 to household 900 and that household to
        // micro-area 5. Patients 1 and 3 have no family, so no micro-area can be reached from
        // them.
        for (const char* s :
             {"insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')",
              "INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (1, 'UBS A', 'UNIDADE A', '1000001')",
              "INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (2, 'UBS B', 'UNIDADE B', '1000002')",
              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')",
              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (51, 'ANA AGENTE', 'S')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) "
              "VALUES (1, 'PACIENTE UM', '1980-05-01', 'F', 'S')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) "
              "VALUES (2, 'PACIENTE DOIS', '1970-02-03', 'M', 'S')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) "
              "VALUES (3, 'PACIENTE TRES', '1990-07-08', 'F', 'S')",
              "INSERT INTO MICROAREA (COD, DESCRICAO) VALUES (5, 'MICRO CINCO')",
              "INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (1, 'FAMILIA DOIS')",
              "INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, RESPONS) VALUES (1, 2, 'S')",
              "INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_MICROAREA) VALUES (900, '2018-01-01', 5)",
              "INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (900, 900, 1)"})
            db.execute(S(s));
    }
    void TearDown() override
    {
        // The form goes first, while what the base class set up for it is still there.
        form.reset();
        ShellTest::TearDown();
    }
    // A new window for September 2019, adjusted as the case says.
    TForm& abre(const Ajuste& ajuste = {})
    {
        // The new form is built before the assignment destroys the old one, so on a second call
        // both exist for a moment.
        form = std::make_unique<TForm>();
        form->show();
        form->dteDataInicial->SetDateValue(QDate(2019, 9, 1));
        form->dteDataFinal->SetDateValue(QDate(2019, 9, 30));
        // Runs after the dates are set, so a case can replace the period too.
        if (ajuste) ajuste(*form);
        return *form;
    }
    // The report's text, every page; empty when nothing was shown.
    QString imprime()
    {
        // Has to exist before the click: the document must arrive during it, and the earlier
        // backend returns when this function ends.
        Previa previa;
        form->btnImprimir->click();
        return previa.docs.isEmpty() ? QString() : previa.docs.back()->text();
    }
    static QList<int> quantidades(const QString& texto)
    {
        QList<int> q;
        static const QRegularExpression re(QStringLiteral("Quantidade: (\\d+)"));
        // A text with "Quantidade: 2" and later "Quantidade: 1" gives {2, 1}, in text order; no
        // match gives an empty list.
        for (auto it = re.globalMatch(texto); it.hasNext();) q << it.next().captured(1).toInt();
        return q;
    }
    static void lista(RelCadastro::TFiltroLista* f, const QString& texto)
    {
        // A click also emits clicked, which setChecked would not. It toggles a check box, so call
        // this on a filter that is not ticked yet.
        f->check->click();
        f->edit->setText(texto);
    }
    // Owns the window; the reference abre returned ends with the next abre or with TearDown.
    std::unique_ptr<TForm> form;
};

} // namespace contagem
